/*
 * Keeps the load-carrier types in an editable grid and shows the current type's picture beside it.
 * The base form runs loading, editing and saving; this class supplies the query, the columns, the
 * start values of a new row and the tidying of texts. Pictures take their own path: they are
 * written through palettenkonto in the transaction m_ta, and bildZeigen reads them back by the
 * current number. It runs after loading, on moving to another row and after a picture is stored or
 * removed. A number of 0 or less means that there is no usable row.
 */
#include "shipping/paletten/fpalettenart.h"

#include <QBuffer>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/data/datenzugriff.h"
#include "components/grid/dbgrid.h"
#include "core/forms/knopfzeile.h"
#include "platform/db/field.h"
#include "platform/vcl/screen.h"
#include "platform/db/query.h"
#include "platform/text/format.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"
#include "shipping/paletten/palettenkonto.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;
using namespace datenzugriff;

namespace {

// the editable columns and their fields; "Bild" is shown beside the list
struct Artspalte {
    // Serves as grid column name and as argument of fieldByName, so it must match a column of the
    // select in the constructor.
    const char* feld;
    // UTF-8 because of the umlauts, hence fromUtf8 where the column is made; "\n" splits the
    // heading into two lines.
    const char* titel;
    // True for number fields, whose values Zeile_Pruefen passes over.
    bool zahl;
};
// The order here is the order of the columns in the grid. A new entry needs its field in the
// select as well, since Zeile_Pruefen looks up every entry by name.
const Artspalte kArtspalten[] = {{"NUMMER", "Laufende\nNummer", true},
                                 {"BEZEICHNUNG", "Ladungsträgerbezeichnung", false},
                                 {"BEZEICHNUNG2", "Bezeichnung\nIntern", false},
                                 {"GEWICHT", "Gewicht", true},
                                 {"LADUNGSTRAEGER_TYP", "Typ:\nS/M/B", false},
                                 {"LADUNGSTRAEGER_LAENGE", "Länge\nin mm", true},
                                 {"LADUNGSTRAEGER_BREITE", "Breite\nin mm", true},
                                 {"LADUNGSTRAEGER_HOEHE", "Höhe\nin mm", true}};

// Without _dataGlobal the message is dropped silently.
void fehler(const QString& routine, const QString& text, const std::exception& e)
{
    if (_dataGlobal)
        _Fehlermeldung(routine, text, fehlerText(e), &e);
}

} // namespace

TFPalettenart::TFPalettenart(QWidget* owner) : TFListenfenster(owner), m_ta(new mv::db::Transaction(this))
{
    Liste_Einrichten(QStringLiteral("TFPalettenart"), QStringLiteral("Ladungsträger"),
                     QStringLiteral("Erfassen Sie hier die Ladungsträger (Paletten, Behälter und "
                                    "Zusatzpackmittel) mit Gewicht, Maßen und Bild."));
    setObjectName(QStringLiteral("TFPalettenart"));
    zDesignCategoryName = QStringLiteral("STANDARD");
    m_ta->setParams(rcParameter());
    // BILD is left out on purpose of this list of columns: the picture is fetched for one row at a
    // time in bildZeigen.
    Abfrage_Setzen(QStringLiteral("select pa.NUMMER, pa.BEZEICHNUNG, pa.BEZEICHNUNG2, pa.GEWICHT, pa.LADUNGSTRAEGER_TYP, "
                                  "pa.LADUNGSTRAEGER_LAENGE, pa.LADUNGSTRAEGER_BREITE, pa.LADUNGSTRAEGER_HOEHE "
                                  "from PALETTENART pa"));
    Schluessel_Setzen(QStringLiteral("PALETTENART"), QStringLiteral("NUMMER"));
    Sortierung(QStringLiteral("Nummer"), QStringLiteral("pa.NUMMER"));
    grd_Liste->setObjectName(QStringLiteral("grd_Palettenart"));
    QStringList felder;
    for (const auto& s : kArtspalten) {
        Spalte(QLatin1String(s.feld), QString::fromUtf8(s.titel));
        // NUMMER is shown but not editable, because it is the key of the row and is drawn from a
        // procedure in Zeile_Vorbelegen.
        if (QLatin1String(s.feld) != QLatin1String("NUMMER"))
            felder << QLatin1String(s.feld);
    }
    Zeilen_Bearbeiten(felder, true);
    btn_Neu->setObjectName(QStringLiteral("btn_Hinzufuegen"));
    btn_Neu->setText(QStringLiteral("Hinzufügen"));
    for (QAction* a : {Action_Exportieren, Action_GridExport})
        Aktion_Anbieten(a, false);
    // The three buttons go directly behind "Löschen": if that sits at index 2, platz is 3 and they
    // take 3, 4 and 5.
    const int platz = Knopfleiste()->indexOf(btn_Loeschen) + 1;
    btn_BildHinzufuegen = fensterbau::knopf(ip_Fuss, "btn_BildHinzufuegen", QStringLiteral("Bild hinzufügen"));
    btn_BildEntfernen = fensterbau::knopf(ip_Fuss, "btn_BildEntfernen", QStringLiteral("Bild entfernen"));
    btn_Speichern = fensterbau::knopf(ip_Fuss, "btn_Speichern", QStringLiteral("Speichern"));
    btn_Speichern->setToolTip(QStringLiteral("Neue oder geänderte Daten speichern"));
    Knopfleiste()->insertWidget(platz, btn_BildHinzufuegen);
    Knopfleiste()->insertWidget(platz + 1, btn_BildEntfernen);
    Knopfleiste()->insertWidget(platz + 2, btn_Speichern);

    img_Bild = benannt(new QLabel(this), "img_Bild");
    img_Bild->setMinimumSize(160, 160);
    img_Bild->setAlignment(Qt::AlignCenter);
    Seitenbereich_Setzen(img_Bild, true);
    lbl_Typen = benannt(new QLabel(QStringLiteral("Typen:                       S = Behälter                      z.B. "
                                                  "Blechbox.    M = Ladungsträger            z.B: Palette.           B = "
                                                  "Zusatzpackmittel       z.B. Abdeckplatte"),
                                   this),
                        "lbl_Typen");
    Unterbereich_Setzen(lbl_Typen);

    connect(btn_BildHinzufuegen, &QPushButton::clicked, this, [this] {
        const QString datei = QFileDialog::getOpenFileName(this, QStringLiteral("Bild hinzufügen"), QString(),
                                                           QStringLiteral("Bitmaps (*.bmp);;Bilder (*.bmp *.png *.jpg)"));
        // A cancelled file dialog returns an empty name, and the stored picture then stays as it
        // is.
        if (!datei.isEmpty())
            _BildLaden(datei);
    });
    connect(btn_BildEntfernen, &QPushButton::clicked, this, [this] { btn_BildEntfernenClick(); });
    connect(btn_Speichern, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Speichern(); }); });
    // Set last, because bildZeigen draws into img_Bild and that label has to exist before the
    // first scroll.
    qry_Liste->afterScroll = [this](mv::db::DataSet&) { bildZeigen(); };
}

TFPalettenart::~TFPalettenart()
{
    // Has to happen here: m_ta is a child of the form and is deleted later, by the QObject
    // destructor.
    transaktionFestschreiben(m_ta);
}

// Gives 0 when the key is empty or no number, which the callers treat as "no row".
int TFPalettenart::aktuelleNummer() const
{
    return Aktueller_Schluessel().toInt();
}

void TFPalettenart::Geladen()
{
    bildZeigen();
}

// Draws the number in ta_Liste, the list's transaction, not in m_ta. If the procedure fails, the
// error is shown and false is returned.
bool TFPalettenart::Zeile_Vorbelegen(mv::db::DataSet& Zeile)
{
    try {
        auto p = prozedur(ta_Liste, QStringLiteral("PALETTENART_NEXTNUMMER"));
        p->execProc();
        Zeile.fieldByName(QStringLiteral("NUMMER")).setAsInteger(p->paramByName(QStringLiteral("NEXT_ID")).asInteger());
        Zeile.fieldByName(QStringLiteral("GEWICHT")).setAsDouble(0);
        return true;
    } catch (const std::exception& e) {
        fehler(QStringLiteral("TFPalettenart.btn_HinzufuegenClick()"),
               QStringLiteral("Problem beim Hinzufügen eines Ladungsträgers."), e);
        return false;
    }
}

// Tidies the row but never refuses it. Texts are trimmed, a blank one becomes null, and the rest
// is cut to 5 characters for LADUNGSTRAEGER_TYP or 50 for the others: "  S " is stored as "S", "
// " as null.
bool TFPalettenart::Zeile_Pruefen(mv::db::DataSet& Zeile)
{
    // the texts as long as their fields take them
    for (const auto& s : kArtspalten) {
        mv::db::Field& f = Zeile.fieldByName(QLatin1String(s.feld));
        if (s.zahl || f.isNull())
            continue;
        const QString text = f.asString().trimmed();
        if (text.isEmpty())
            f.clear();
        else
            f.setAsString(text.left(QLatin1String(s.feld) == QLatin1String("LADUNGSTRAEGER_TYP") ? 5 : 50));
    }
    return true;
}

void TFPalettenart::Satz_Loeschen(const QString& Schluessel)
{
    const int nummer = Schluessel.toInt();
    // Open edits are saved first; if that fails, nothing is deleted.
    if (nummer <= 0 || !Speichern())
        return;
    const QString routine = QStringLiteral("TFPalettenart.btn_LoeschenClick()");
    // a type in use is told as a note
    const TErgebnis<> r =
        _Mit_Rueckfrage([&](bool ja) { return palettenkonto::_Palettenart_Loeschen(m_ta, nummer, ja); }, routine);
    if (_Hinweis_Zeigen(r, routine))
        Aktualisieren();
}

// Decodes the file, encodes it again as a bitmap in memory and stores the bytes for the current
// row. True is returned only once the bytes are stored.
bool TFPalettenart::_BildLaden(const QString& Datei)
{
    const int nummer = aktuelleNummer();
    if (nummer <= 0)
        return false;
    const QString routine = QStringLiteral("TFPalettenart._BildLaden()");
    const QImage bild(Datei);
    // A missing file and an undecodable one both give a null image. The exception is merely built
    // to carry the text to fehler; it is not thrown.
    if (bild.isNull()) {
        fehler(routine, QStringLiteral("Problem beim Hinzufügen eines Palettenbildes."),
               std::runtime_error("Die Datei ist kein lesbares Bild."));
        return false;
    }
    QByteArray daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    // The format is named explicitly, so a PNG or JPG is stored as BMP too.
    bild.save(&puffer, "BMP");
    if (!_Ergebnis_Zeigen(palettenkonto::_Palettenart_Bild_Setzen(m_ta, nummer, daten), routine))
        return false;
    bildZeigen();
    return true;
}

void TFPalettenart::btn_BildEntfernenClick()
{
    const int nummer = aktuelleNummer();
    if (nummer <= 0)
        return;
    // An empty byte array stands for "no picture". The display is read again afterwards even if
    // storing failed, so it follows the table.
    _Ergebnis_Zeigen(palettenkonto::_Palettenart_Bild_Setzen(m_ta, nummer, QByteArray()),
                     QStringLiteral("TFPalettenart.btn_BildEntfernenClick()"));
    bildZeigen();
}

void TFPalettenart::bildZeigen()
{
    // Cleared before the early returns below, otherwise the picture of the previous row would stay
    // visible.
    img_Bild->clear();
    const int nummer = aktuelleNummer();
    if (nummer <= 0 || !_dataGlobal)
        return;
    const TErgebnis<QVariant> gelesen = _dataGlobal->_Wert_Lesen(
        QStringLiteral("select BILD from PALETTENART where NUMMER = :N"), QVariant(), {{QStringLiteral("N"), nummer}});
    if (!_Ergebnis_Zeigen(gelesen))
        return;
    const QByteArray daten = gelesen->toByteArray();
    QPixmap bild;
    // loadFromData recognises the format from the bytes. The picture is fitted into the label with
    // its proportions kept: 320 x 200 in a label of 160 x 160 becomes 160 x 100.
    if (!daten.isEmpty() && bild.loadFromData(daten))
        img_Bild->setPixmap(bild.scaled(img_Bild->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}
