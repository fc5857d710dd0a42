/*
 * Collects a printout first and sends it afterwards: ImpresoCrudo gathers bytes, ImpresoGrafico
 * gathers steps, and CanalImpresion takes the finished object. The channel is one shared object
 * whose port text decides which of the two forms it accepts. Its four settings go to VO2.bin
 * through guardarArchivo and come back through leerArchivo, in the same order. Until they are
 * loaded or set, printing is off and imprimir answers Apagado without touching the print service.
 */
#include "impresion.h"

#include "core/codigobarras.h"
#include "plataforma/ajustes.h"
#include "plataforma/dialogos/dialogos.h"
#include "plataforma/impresion/servicio.h"
#include "plataforma/impresion/superficie.h"
#include "plataforma/regional.h"
#include "plataforma/texto1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <limits>
#include <memory>
#include <optional>

namespace {

const QByteArray FinLinea("\x1b\x19\r\n", 4);
const QByteArray CrLf("\r\n", 2);
const QString Grafico = QStringLiteral("WINDOWS2:");
const QString Predeterminada = QStringLiteral("WINDOWS:");

} // namespace

// ---- Raw printout ------------------------------------------------------------------------

ImpresoCrudo &ImpresoCrudo::linea(const QString &texto)
{
    return this->texto(texto).finLinea();
}

ImpresoCrudo &ImpresoCrudo::texto(const QString &texto)
{
    m_datos += texto1252::codificar(texto);
    m_columna += int(texto.size());
    return *this;
}

// The padding goes through texto, which leaves m_columna at n - 1. With 5 characters written,
// columna(10) adds 4 blanks and the next character lands in column 10; with 10 written it starts a
// new line and adds 9.
ImpresoCrudo &ImpresoCrudo::columna(int n)
{
    if (m_columna >= n) {
        m_datos += CrLf;
        m_columna = 0;
    }
    return texto(QString(n - 1 - m_columna, u' '));
}

ImpresoCrudo &ImpresoCrudo::numero(Decimal valor)
{
    const QString plano = regional::texto(valor);
    return texto((valor.esNegativo() ? QString() : QStringLiteral(" ")) + plano + u' ');
}

ImpresoCrudo &ImpresoCrudo::finLinea()
{
    m_datos += FinLinea;
    m_columna = 0;
    return *this;
}

ImpresoCrudo &ImpresoCrudo::titulo(const QString &texto)
{
    return linea(QString(12, u' ') + texto);
}

// After an unfinished line the first line end closes it, so blanco(2) leaves just one empty line
// there.
ImpresoCrudo &ImpresoCrudo::blanco(int veces)
{
    for (int i = 0; i < veces; ++i)
        m_datos += FinLinea;
    m_columna = 0;
    return *this;
}

ImpresoCrudo &ImpresoCrudo::lineaSimple(const QString &texto)
{
    m_datos += texto1252::codificar(texto) + CrLf;
    m_columna = 0;
    return *this;
}

ImpresoCrudo &ImpresoCrudo::avance()
{
    // The literal is split because "d" is a hex digit: written together, \x1bd would be read as
    // one escape.
    m_datos += QByteArray("\x1b" "d\x01\r\n", 5);
    return *this;
}

ImpresoCrudo &ImpresoCrudo::corte()
{
    m_datos += QByteArray("\x1b" "m\r\n", 4);
    return *this;
}

ImpresoCrudo &ImpresoCrudo::gaveta()
{
    // The command holds a zero byte, so the length is needed: without it QByteArray would stop at
    // the zero and keep two bytes.
    m_datos += QByteArray("\x1b" "p\x00\x19\xfa\r\n", 7);
    return *this;
}

ImpresoCrudo &ImpresoCrudo::bytes(const QByteArray &datos)
{
    m_datos += datos;
    return *this;
}

// ---- Graphical printout ------------------------------------------------------------------

ImpresoGrafico &ImpresoGrafico::ImprimirLineas(const QString &texto, double izquierda,
                                               double arriba)
{
    if (!texto.isEmpty())
        m_pasos.append({Paso::Tipo::Lineas, texto, {}, 0, 0, izquierda, arriba});
    return *this;
}

ImpresoGrafico &ImpresoGrafico::tamano(int puntos)
{
    m_pasos.append({Paso::Tipo::Tamano, {}, {}, puntos, 0, 0, 0});
    return *this;
}

ImpresoGrafico &ImpresoGrafico::codigoBarras(const QString &simbologia, const QString &texto,
                                             int anchoAngosto, double altoBarra,
                                             double izquierda, double arriba)
{
    m_pasos.append({Paso::Tipo::CodigoBarras, texto, simbologia, anchoAngosto, altoBarra,
                    izquierda, arriba});
    return *this;
}

namespace {

// Boxes given in the page's scale, drawn from its corner.
class SuperficieDesplazada : public Superficie
{
public:
    // Keeps a reference to the target surface, so it must not outlive the page. After a text
    // placed at (10, 10), a box at (500, 900) is filled at (490, 890).
    SuperficieDesplazada(Superficie &destino, double origenX, double origenY)
        : m_destino(destino)
        , m_x(origenX)
        , m_y(origenY)
    {}
    void rellenar(double x, double y, double ancho, double alto) override
    {
        m_destino.rellenar(x - m_x, y - m_y, ancho, alto);
    }

private:
    Superficie &m_destino;
    double m_x;
    double m_y;
};

// A channel whose settings were never read has size 0, which becomes 8 here.
int tamanoImprimible(int puntos)
{
    return puntos >= 1 ? puntos : ImpresoGrafico::TamanoPorDefecto;
}

} // namespace

// Text and barcodes are placed by different rules: text runs down the page from y, whatever its
// own offsets, while a barcode uses its own position less the origin set by the last text.
// Barcodes leave y alone, so a text after one starts where the previous text ended.
void ImpresoGrafico::dibujar(impresion::Pagina &pagina, int puntos) const
{
    const QString fuente = Ajustes::instancia().fuente("impresora");
    pagina.fijarFuente(fuente, tamanoImprimible(puntos));
    double origenX = 0;
    double origenY = 0;
    double y = 0; // next line, from the page's top edge
    for (const Paso &p : m_pasos) {
        switch (p.tipo) {
        case Paso::Tipo::Lineas: {
            origenX = p.x;
            origenY = p.y;
            // Measured again for each text, because a Tamano step may have changed the font.
            const double alto = pagina.altoLinea();
            // A closing CR LF yields an empty last piece that still takes a line: "A\r\nB\r\n"
            // moves y down by three.
            for (const QString &trozo : p.texto.split(QStringLiteral("\r\n"))) {
                if (!trozo.isEmpty())
                    pagina.escribir(0, y, trozo);
                y += alto;
            }
            break;
        }
        case Paso::Tipo::Tamano:
            pagina.fijarFuente(fuente, tamanoImprimible(p.entero));
            break;
        case Paso::Tipo::CodigoBarras: {
            SuperficieDesplazada superficie(pagina.superficie(), origenX, origenY);
            Dibujar_CodigoBarras(p.simbologia, p.texto, superficie, p.entero, p.alto, p.x, p.y);
            break;
        }
        }
    }
}

// ---- The channel -------------------------------------------------------------------------

namespace {
std::unique_ptr<CanalImpresion> g_canal;
} // namespace

CanalImpresion &CanalImpresion::actual()
{
    // The constructor is private, so std::make_unique could not call it.
    if (!g_canal)
        g_canal.reset(new CanalImpresion);
    return *g_canal;
}

void CanalImpresion::reiniciar()
{
    // In place, so references to the channel stay valid.
    if (g_canal)
        *g_canal = CanalImpresion();
}

bool CanalImpresion::grafico() const
{
    return Impresion_puerto == Grafico;
}

QString CanalImpresion::rutaArchivo()
{
    return QDir(Ajustes::instancia().texto(QStringLiteral("estacion/carpeta")))
        .filePath(QStringLiteral("VO2.bin"));
}

namespace {

// The values of a line of comma-separated values, texts with or without double quotes
// (two double quotes inside a quoted text stand for one). Line ends separate values too.
QStringList valores(const QString &texto)
{
    QStringList lista;
    qsizetype i = 0;
    const qsizetype n = texto.size();
    auto finDeLinea = [](QChar c) { return c == u'\r' || c == u'\n'; };
    // A turn takes one value with the comma after it, or skips one line-end character. Thus 1,,2
    // gives three values with an empty one in the middle, and a comma at the very end adds none.
    while (i < n) {
        while (i < n && (texto[i] == u' ' || texto[i] == u'\t'))
            ++i;
        if (i >= n)
            break;
        if (finDeLinea(texto[i])) {
            ++i;
            continue;
        }
        QString valor;
        if (texto[i] == u'"') {
            ++i;
            // Inside quotes commas and line ends are plain text; without a closing quote the value
            // runs to the end of the input.
            while (i < n) {
                if (texto[i] == u'"') {
                    if (i + 1 < n && texto[i + 1] == u'"') {
                        valor += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                valor += texto[i++];
            }
            while (i < n && texto[i] != u',' && !finDeLinea(texto[i]))
                ++i;
        } else {
            while (i < n && texto[i] != u',' && !finDeLinea(texto[i]))
                valor += texto[i++];
            valor = valor.trimmed();
        }
        if (i < n && texto[i] == u',')
            ++i;
        lista.append(valor);
    }
    return lista;
}

// An empty text, one with a decimal point, or 32768 gives nothing; -32768 is the lowest value
// taken.
std::optional<qint16> entero16(const QString &valor)
{
    bool ok = false;
    const int v = valor.trimmed().toInt(&ok);
    if (!ok || v < std::numeric_limits<qint16>::min() || v > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return qint16(v);
}

QString citado(const QString &texto)
{
    QString t = texto;
    t.replace(u'"', QStringLiteral("\"\""));
    return u'"' + t + u'"';
}

} // namespace

// The values go straight into the settings as they are read. For "WINDOWS2:",1,x,9,"P1" the port
// and Impresion_activa are set, x ends the reading with false, and `impresora` is untouched, since
// it is filled last.
bool CanalImpresion::leerArchivo(QString &impresora)
{
    QFile archivo(rutaArchivo());
    if (!archivo.open(QIODevice::ReadOnly))
        return false;
    const QStringList v = valores(texto1252::decodificar(archivo.readAll()));

    if (v.size() < 1)
        return false;
    Impresion_puerto = v[0];
    // The order here is the order of the values in the file and must match the line built in
    // guardarArchivo.
    qint16 *enteros[] = {&Impresion_activa, &Impresion_codbarras, &Impresion_tamletra};
    for (int k = 0; k < 3; ++k) {
        const std::optional<qint16> e = v.size() > k + 1 ? entero16(v[k + 1]) : std::nullopt;
        if (!e)
            return false;
        *enteros[k] = *e;
    }
    if (v.size() < 5)
        return false;
    impresora = v[4];
    return true;
}

bool CanalImpresion::guardarArchivo(const QString &impresora) const
{
    const QString ruta = rutaArchivo();
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    const QString linea = citado(Impresion_puerto) + u',' + QString::number(Impresion_activa)
                          + u',' + QString::number(Impresion_codbarras) + u','
                          + QString::number(Impresion_tamletra) + u',' + citado(impresora);
    // Written aside and put in place at once: a failure never leaves half a file.
    QSaveFile archivo(ruta);
    if (!archivo.open(QIODevice::WriteOnly))
        return false;
    // A failed write needs no check of its own: QSaveFile remembers it and commit returns false.
    archivo.write(texto1252::codificar(linea) + CrLf);
    return archivo.commit();
}

bool CanalImpresion::cargarAlInicio()
{
    QString impresora;
    if (!leerArchivo(impresora))
        return false;
    // The result is not passed on: true from this method tells only that the file was read, and a
    // printer that could not be made the default has already been reported by
    // Impresora_Predeterminada.
    if (!impresora.isEmpty())
        Impresora_Predeterminada(impresora);
    return true;
}

// On a PC named CAJA1 with the default printer Tickets the port becomes \\CAJA1\TICKETS. From then
// on it no longer equals "WINDOWS:", so a later change of the default printer does not move the
// raw printouts.
void CanalImpresion::resolverPuerto()
{
    if (Impresion_puerto != Predeterminada)
        return;
    const QString nombre = Impresora();
    if (nombre.isEmpty())
        return;
    Impresion_puerto = QStringLiteral("\\\\") + impresion::servicio().nombreEquipo() + u'\\'
                       + nombre;
}

CanalImpresion::Resultado CanalImpresion::imprimir(const ImpresoCrudo &impreso)
{
    if (!activa())
        return Resultado::Apagado;
    try {
        resolverPuerto();
        // Still "WINDOWS:" at this point means that no default printer was found.
        if (grafico() || Impresion_puerto == Predeterminada)
            return Resultado::Fallo;
        return impresion::servicio().escribirCrudo(Impresion_puerto, impreso.datos())
                   ? Resultado::Impreso
                   : Resultado::Fallo;
    } catch (...) {
        return Resultado::Fallo;
    }
}

CanalImpresion::Resultado CanalImpresion::imprimir(const ImpresoGrafico &impreso)
{
    if (!activa())
        return Resultado::Apagado;
    if (!grafico())
        return Resultado::Fallo;
    try {
        std::unique_ptr<impresion::Pagina> pagina = impresion::servicio().nuevaPagina();
        if (!pagina)
            return Resultado::Fallo;
        impreso.dibujar(*pagina, Impresion_tamletra);
        return pagina->terminar() ? Resultado::Impreso : Resultado::Fallo;
    } catch (...) {
        // The page is thrown away with what was drawn on it.
        return Resultado::Fallo;
    }
}

bool CanalImpresion::imprimirEn(const QString &puerto, const ImpresoCrudo &impreso)
{
    try {
        return impresion::servicio().escribirCrudo(puerto, impreso.datos());
    } catch (...) {
        return false;
    }
}

bool avisarSiNoSeImprimio(CanalImpresion::Resultado resultado, const QString &aviso)
{
    if (resultado != CanalImpresion::Resultado::Fallo)
        return false;
    dialogos::MsgBox(aviso, dialogos::Botones::Aceptar,
                     QStringLiteral("VERIFICACION DE LA IMPRESORA"), dialogos::Icono::Exclamacion);
    return true;
}

// `queNo` lands between the colon and the next sentence, so it has to bring its own full stop.
void avisarImpresionApagada(const QString &queNo)
{
    dialogos::MsgBox(QStringLiteral("La impresión está desactivada: ") + queNo
                         + QStringLiteral(" Actívela en la configuración de impresión y vuelva "
                                          "a intentarlo."),
                     dialogos::Botones::Aceptar, QString(), dialogos::Icono::Informacion);
}

// ---- Printers ----------------------------------------------------------------------------

QString Impresora()
{
    return impresion::servicio().predeterminada().toUpper();
}

bool Impresora_Predeterminada(const QString &nombre)
{
    impresion::Error error;
    if (impresion::servicio().hacerPredeterminada(nombre, error))
        return true;
    dialogos::MsgBox(QStringLiteral("error: ") + QString::number(error.numero) + u'\r'
                     + QStringLiteral("Description: ") + error.descripcion);
    return false;
}

CanalImpresion::Resultado imprimirSegunCanal(const std::function<ImpresoCrudo()> &crudo,
                                             const std::function<ImpresoGrafico()> &grafico)
{
    CanalImpresion &canal = CanalImpresion::actual();
    // Tested before choosing, so that neither builder runs while printing is off.
    if (!canal.activa())
        return CanalImpresion::Resultado::Apagado;
    return canal.grafico() ? canal.imprimir(grafico()) : canal.imprimir(crudo());
}
