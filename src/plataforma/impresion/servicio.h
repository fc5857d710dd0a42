#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

class Superficie;

// The printing services of the platform: the installed printers and the default one (CUPS),
// raw bytes to a port, a file or a printer queue, and the graphical printer page.
namespace impresion {

// A graphical page being drawn. Positions and sizes are in twips from the top-left corner of
// the printable area.
class Pagina
{
public:
    virtual ~Pagina() = default;

    virtual void fijarFuente(const QString &familia, double puntos) = 0;
    // Height of one line of text in the current font.
    virtual double altoLinea() const = 0;
    // Writes a text whose top-left corner is at (x, y).
    virtual void escribir(double x, double y, const QString &texto) = 0;
    // Filled black boxes, in twips (barcodes).
    virtual Superficie &superficie() = 0;
    // Ends the document, which sends the page to the printer; false when it could not be
    // sent. A page destroyed without it is thrown away.
    virtual bool terminar() = 0;
};

// Why a printer could not be made the default one.
struct Error
{
    int numero = 0;
    QString descripcion;
};

class Servicio
{
public:
    virtual ~Servicio() = default;

    // Names of the printers installed on this PC.
    virtual QStringList impresoras() = 0;
    // Name of the default printer; empty when there is none.
    virtual QString predeterminada() = 0;
    // Makes a printer the user's default one.
    virtual bool hacerPredeterminada(const QString &nombre, Error &error) = 0;
    // This PC's name, as printer share paths name it.
    virtual QString nombreEquipo() = 0;
    // Writes the bytes of one printout to a port (see destinoDe): opened anew (a file is
    // emptied), written whole, closed. False when that failed; nothing is kept open. A named
    // port whose device is not there fails and creates nothing.
    virtual bool escribirCrudo(const QString &puerto, const QByteArray &bytes) = 0;
    // A new page on the default printer; nullptr when there is no printer to draw on.
    virtual std::unique_ptr<Pagina> nuevaPagina() = 0;
};

// The services in use: by default the real ones (CUPS, QPrinter, files).
Servicio &servicio();
// Replaces them (tests); nullptr restores the real ones.
void usar(std::unique_ptr<Servicio> s);

// Where the raw bytes of a port text go:
// - "LPT1:".."LPT10:" and "COM1:".."COM10:" (any letter case, the colon optional): the
//   device path of the setting "impresion/LPT1".."impresion/COM10";
// - "\\equipo\cola", a printer share: the printer queue `cola` of the CUPS server of
//   `equipo`;
// - any other text: a file path.
struct Destino
{
    enum class Tipo { Archivo, Cola };
    Tipo tipo = Tipo::Archivo;
    QString ruta;   // Archivo: the file or device
    // Archivo: a named port ("LPT1:", "COM3:"): its device must be there; a path typed as a
    // file is created when it is missing.
    bool puerto = false;
    QString equipo; // Cola: the PC that shares the printer
    QString cola;   // Cola: the printer's name
};
Destino destinoDe(const QString &puerto);

} // namespace impresion
