#pragma once

#include "plataforma/decimal.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

namespace impresion {
class Pagina;
}

// A raw printout for the ticket printer, collected element by element and sent as one job.
// Text goes out as Windows-1252 bytes; lines are never wrapped.
class ImpresoCrudo
{
public:
    // The text, then ESC 0x19 CR LF.
    ImpresoCrudo &linea(const QString &texto);
    // Twelve blanks, the text, then ESC 0x19 CR LF.
    ImpresoCrudo &titulo(const QString &texto);
    // ESC 0x19 CR LF, as many times as asked.
    ImpresoCrudo &blanco(int veces = 1);
    // The text, then CR LF alone.
    ImpresoCrudo &lineaSimple(const QString &texto);
    // Print and feed one line: ESC "d" 0x01 CR LF.
    ImpresoCrudo &avance();
    // Partial cut: ESC "m" CR LF.
    ImpresoCrudo &corte();
    // Cash-drawer pulse on pin 2, 25 on and 250 off: ESC "p" 0x00 0x19 0xFA CR LF.
    ImpresoCrudo &gaveta();
    // Any other bytes, as they are.
    ImpresoCrudo &bytes(const QByteArray &datos);

    // A line built piece by piece: `texto` adds to the line being written, `columna` moves to
    // column n (from 1) with blanks, or, when the line already holds n or more characters,
    // goes on at column n of the next line (CR LF and n - 1 blanks, no control bytes); a
    // number printed on its own is its plain text between a sign blank (or the minus sign)
    // and a trailing blank (" 1000 ", "-20 "); `finLinea` ends the line like `linea`.
    ImpresoCrudo &texto(const QString &texto);
    ImpresoCrudo &columna(int n);
    ImpresoCrudo &numero(Decimal valor);
    ImpresoCrudo &finLinea();

    const QByteArray &datos() const { return m_datos; }

private:
    QByteArray m_datos;
    int m_columna = 0; // characters written on the line being built
};

// A printout for the graphical printer page, collected and then drawn as one document in the
// printer font of the settings (fuentes/impresora) at the channel's size. Positions are in
// twips.
class ImpresoGrafico
{
public:
    // Size used when the settings hold none that can be printed (below 1 point).
    static constexpr int TamanoPorDefecto = 8;

    // ImprimirLineas: prints a text of one or more lines separated by CR LF, each one below
    // the previous one from the page's left edge. The scale origin becomes (izquierda,
    // arriba): boxes drawn later at (x, y) land at (x - izquierda, y - arriba) from the
    // page's corner. An empty text prints nothing and takes no space.
    ImpresoGrafico &ImprimirLineas(const QString &texto, double izquierda, double arriba);
    // One line at the offsets every printout uses (10, 10).
    ImpresoGrafico &linea(const QString &texto) { return ImprimirLineas(texto, 10, 10); }
    // Changes the font size for what follows.
    ImpresoGrafico &tamano(int puntos);
    // A barcode (Dibujar_CodigoBarras) at the given place, in the current scale.
    ImpresoGrafico &codigoBarras(const QString &simbologia, const QString &texto,
                                 int anchoAngosto, double altoBarra, double izquierda,
                                 double arriba);

    // Draws the printout on a page that starts in the given size; it does not end the page.
    // Throws what the barcode builders throw.
    void dibujar(impresion::Pagina &pagina, int puntos) const;

private:
    struct Paso
    {
        enum class Tipo { Lineas, Tamano, CodigoBarras } tipo;
        QString texto;
        QString simbologia;
        int entero = 0;
        double alto = 0;
        double x = 0;
        double y = 0;
    };
    QList<Paso> m_pasos;
};

// Canal_Impresion: the ticket printer channel of this station. Its four settings are the
// session's print settings; VO2.bin in the station folder keeps them between sessions as
// one line: "port",print flag,barcode flag,font size,"main printer" and CR LF.
//
// The port selects the mode: "WINDOWS2:" draws on the graphical page of the default
// printer; "WINDOWS:" sends raw bytes to the default printer, through its share path
// "\\<this PC>\<PRINTER>", which replaces "WINDOWS:" for the rest of the session at the first
// raw printout; anything else is a port or a file that receives the raw bytes
// (impresion::destinoDe).
//
// A printout never throws and never shows a message: a failure ends it and is told by the
// result, so whatever the caller was doing (a sale) stays done.
class CanalImpresion
{
public:
    enum class Resultado { Impreso, Apagado, Fallo };

    static CanalImpresion &actual();
    // Back to the start-up state: empty port, 0, 0, 0 (tests; a new session).
    static void reiniciar();

    QString Impresion_puerto;
    qint16 Impresion_activa = 0;    // 1 = printing on
    qint16 Impresion_codbarras = 0; // 1 = barcode on graphical sale tickets
    qint16 Impresion_tamletra = 0;  // font size of the graphical page

    bool activa() const { return Impresion_activa == 1; }
    bool grafico() const;

    // VO2.bin in the station folder.
    static QString rutaArchivo();
    // Reads the five values in order into the four settings and `impresora`. There are no
    // defaults: reading stops at the first value that is missing or cannot be read, the
    // values read before it stay and the others keep what they had. False then.
    bool leerArchivo(QString &impresora);
    // Rewrites the file whole with the four settings and the printer name.
    bool guardarArchivo(const QString &impresora) const;
    // Start-up: reads the file and, when it names a main printer, makes it the default one.
    // False when the file could not be read whole (the default printer is then left alone).
    bool cargarAlInicio();

    // "WINDOWS:" becomes the share path of the default printer, kept for the session. While
    // there is no default printer it stays "WINDOWS:", so a later printout tries again.
    void resolverPuerto();

    // Sends a printout by the settings: nothing while printing is off (Apagado); a raw one
    // to any port but "WINDOWS2:", a graphical one only to "WINDOWS2:" (Fallo otherwise).
    Resultado imprimir(const ImpresoCrudo &impreso);
    Resultado imprimir(const ImpresoGrafico &impreso);
    // A raw printout to a given port whatever the settings say.
    bool imprimirEn(const QString &puerto, const ImpresoCrudo &impreso);

private:
    CanalImpresion() = default;
};

// Sends the form of a printout that the channel's mode takes (the graphical one on
// "WINDOWS2:", the raw one otherwise), building only that one. Apagado while printing is off.
CanalImpresion::Resultado imprimirSegunCanal(const std::function<ImpresoCrudo()> &crudo,
                                             const std::function<ImpresoGrafico()> &grafico);

// Says, under "VERIFICACION DE LA IMPRESORA", that a printout did not come out although
// printing is on (a port that could not be opened or written, no page to draw on): `aviso`
// names what was not printed and what stays done. Nothing when it printed or printing is off.
// Returns whether it said so.
bool avisarSiNoSeImprimio(CanalImpresion::Resultado resultado, const QString &aviso);
// Says that printing is off ("La impresión está desactivada: "), what was therefore not done
// (`queNo`, a sentence) and how to turn it on.
void avisarImpresionApagada(const QString &queNo);

// Name of the default printer, upper-cased; empty when there is none.
QString Impresora();
// Makes the named printer the default one. On failure it shows "error: " with the error
// number, CR, "Description: " and the description, and returns false.
bool Impresora_Predeterminada(const QString &nombre);
