/*
 * Shows the operating states of BELEGUNGSART as an editable list with the current row's picture
 * beside it, and prints them. The constructor gives the inherited list its query, key, columns and
 * writable fields. Saving runs through the base window, which asks Zeile_Vorbelegen for the values
 * of a new row and Zeile_Pruefen for the check of a changed one. Scrolling, loading and storing a
 * picture all end in symbolZeigen, which takes the picture from the loader under the row's NUMMER.
 * A picture that is not drawn yet leaves the place empty until the loader reports it.
 */
#include "shopfloor/terminal/fkostbetriebsart.h"

#include <QBuffer>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include "components/grid/dbgrid.h"
#include "core/data/datenzugriff.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "output/print/druckknopf.h"
#include "output/print/raveprintdialog.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/vcl/bild.h"
#include "platform/vcl/bildlader.h"
#include "platform/vcl/messages.h"
#include "shopfloor/daten/terminaldienst.h"

using fensterbau::benannt;

TFKostBetriebsart::TFKostBetriebsart(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(QStringLiteral("TFKostBetriebsart"), QStringLiteral("Betriebszustände der Kostenstellen"),
                     QStringLiteral("Der Betriebszustand definiert den Status einer Kostenstelle während der "
                                    "Betriebslaufzeit. Die Tabelle zeigt die möglichen Betriebszustandsarten "
                                    "von Kostenstellen an."));
    setObjectName(QStringLiteral("FKostBetriebsart"));
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    zDesignCategoryName = QStringLiteral("STANDARD");
    resize(860, 480);
    // The inherited objects are renamed, not replaced: qryBelegungsart, grdBelegungsart and the
    // others in the header are references to these same objects.
    ta_Liste->setObjectName(QStringLiteral("ta_Belegungsart"));
    qry_Liste->setObjectName(QStringLiteral("qryBelegungsart"));
    ds_Liste->setObjectName(QStringLiteral("dsBelegungsart"));
    grd_Liste->setObjectName(QStringLiteral("grdBelegungsart"));
    Abfrage_Setzen(QStringLiteral("select b.* from BELEGUNGSART b"));
    Schluessel_Setzen(QStringLiteral("BELEGUNGSART"), QStringLiteral("NUMMER"));
    Sortierung(QStringLiteral("Nummer"), QStringLiteral("b.NUMMER"));
    Spalte(QStringLiteral("NUMMER"), QStringLiteral("Nr."), 5);
    Spalte(QStringLiteral("BEZEICHNUNG"), QStringLiteral("Bezeichnung"), 30);
    Spalte(QStringLiteral("LAUFZEITART"), QStringLiteral("Laufzeitart"), 12);
    Spalte(QStringLiteral("PLANFARBE"), QStringLiteral("Plan-Farbe"), 10);
    // DEFAULT_STANDZEIT is shown, not written
    Spalte(QStringLiteral("DEFAULT_STANDZEIT"), QStringLiteral("Default-Standzeit"), 6);
    Spalte(QStringLiteral("AUTO_WECHSEL"), QStringLiteral("Auto-Wechsel"), 6);
    // the picture is written with its row, shown beside the list
    Zeilen_Bearbeiten({QStringLiteral("LAUFZEITART"), QStringLiteral("BEZEICHNUNG"), QStringLiteral("SYMBOLNR"),
                       QStringLiteral("SYMBOLBILD"), QStringLiteral("PLANFARBE"), QStringLiteral("AUTO_WECHSEL")},
                      true);
    // the plan colour (a Windows colour value $00BBGGRR) paints its cell
    grd_Liste->OnCalcCellColors = [](mv::comp::TwowCustomDBGrid& g, mv::comp::TwowDBGridColumn& spalte,
                                     QBrush& pinsel, QPen&, QFont&, bool&) {
        // The handler runs for the cells of other columns too, so it leaves their brush alone.
        if (spalte.FieldName() != QLatin1String("PLANFARBE"))
            return;
        // The value is read by the index of the row being painted, not from the query's current
        // record, which may be a different row.
        const int farbe = g.GetAsStringByIndex(g.DataLink().DisplayIndex, QStringLiteral("PLANFARBE")).toInt();
        // Red sits in the lowest byte: 255 gives pure red, 65280 (255 * 256) pure green and
        // 16711680 pure blue. Zero, an empty field and text that is no number all give 0 and keep
        // the normal background, so black cannot be shown as a plan colour.
        if (farbe > 0)
            pinsel = QBrush(QColor(farbe & 0xFF, (farbe >> 8) & 0xFF, (farbe >> 16) & 0xFF));
    };
    imgSymbol = benannt(new QLabel(this), "imgSymbol");
    imgSymbol->setMinimumSize(64, 64);
    imgSymbol->setAlignment(Qt::AlignCenter);
    Seitenbereich_Setzen(imgSymbol, true);
    // pictures are drawn away from the window, each row's once
    m_bilder = new mv::vcl::BildLader(this);
    // The user may have scrolled on while a picture was being drawn. Comparing the finished row's
    // key with the current one keeps a late picture from appearing beside the wrong state.
    connect(m_bilder, &mv::vcl::BildLader::bereit, this, [this](const QVariant& zeile, const QImage&) {
        if (zeile.toString() == aktuelleZeile().toString())
            symbolZeigen();
    });
    qry_Liste->afterScroll = [this](mv::db::DataSet&) { symbolZeigen(); };

    btn_Neu->setObjectName(QStringLiteral("btnNeu"));
    btn_Neu->setToolTip(QStringLiteral("Neu"));
    btn_Schliessen->setObjectName(QStringLiteral("btnSchliessen"));
    for (QAction* a : {Action_Loeschen, Action_Exportieren, Action_GridExport})
        Aktion_Anbieten(a, false);
    m_knoepfe = new TKnopfzeile(this, Knopfleiste(), ip_Fuss);
    btnSpeichern = m_knoepfe->Knopf("btnSpeichern", QStringLiteral("Speichern"), [this] { btnSpeichernClick(); },
                                    QStringLiteral("Neue oder geänderte Daten speichern"));
    btnDateiOeffnen = m_knoepfe->Knopf(
        "btnDateiOeffnen", QStringLiteral("Datei öffnen"),
        [this] {
            const QString datei = QFileDialog::getOpenFileName(
                this, QStringLiteral("Datei öffnen"), Programm_Verzeichnis,
                QStringLiteral("Bitmap (*.bmp);;Metafile (*.emf);;Icon (*.ico);;PNG (*.png)"));
            // A cancelled dialog returns an empty name; the row then stays untouched.
            if (!datei.isEmpty())
                Bild_Laden(datei);
        },
        QStringLiteral("Dokument / Datei öffnen"));
    btnDrucken = m_knoepfe->Knopf("btnDrucken", QStringLiteral("Drucken"), [this] { btnDruckenClick(); },
                                  QStringLiteral("Dokumente drucken oder per E-Mail versenden"));

    m_druck = new TDruckknopf(this);
    // Fills in the print run when printing starts; returning true lets it go ahead.
    m_druck->Lauf = [](TDruckLauf& l) {
        l.Berichte = {QStringLiteral("Betriebszustaende;1")};
        l.Formular = QStringLiteral("TFKostBetriebsart");
        l.BereichName = QStringLiteral("Kostenstellenbetriebsart");
        l.BereichNummer = QStringLiteral("(DV)");
        return true;
    };
    m_druck->Dialog()->ReportGruppe = QStringLiteral("RGKostenstellenbetriebsart");
}

TFKostBetriebsart::~TFKostBetriebsart() = default;

// Places the window on the state handed over as its key. The base has to run first, because locate
// needs the opened query. Key "7" moves to NUMMER 7, or to the first row if there is no such
// state; a key that is no number goes to the first row and sets the tag to 1; without a key the
// position is left alone.
void TFKostBetriebsart::FormCreate()
{
    TFListenfenster::FormCreate();
    const QString schluessel = _Formularschluessel(this).Schluessel;
    if (!schluessel.isEmpty()) {
        bool ok = false;
        const int nr = schluessel.toInt(&ok);
        if (qry_Liste->active() && (!ok || !qry_Liste->locate(QStringLiteral("NUMMER"), nr)))
            qry_Liste->first();
        if (!ok)
            setTag(1);
    }
    symbolZeigen();
}

void TFKostBetriebsart::Geladen()
{
    symbolZeigen();
}

// Gives a new row its number and AUTO_WECHSEL "N" before the user types anything. When the number
// cannot be drawn, the error is reported and false tells the base that the row was not prepared.
bool TFKostBetriebsart::Zeile_Vorbelegen(mv::db::DataSet& Zeile)
{
    try {
        Zeile.fieldByName(QStringLiteral("NUMMER"))
            .setAsInteger(datenzugriff::naechsteNummer(ta_Liste, QStringLiteral("BELEGUNGSART_NEXTNUMMER")));
        Zeile.fieldByName(QStringLiteral("AUTO_WECHSEL")).setAsString(QStringLiteral("N"));
        return true;
    } catch (const std::exception& e) {
        fensterbau::datenbankfehler(qry_Liste, QStringLiteral("TFKostBetriebsart.btnNeuClick()"), e);
        return false;
    }
}

// Corrects the row instead of refusing it: for a run-time kind that may not be switched
// automatically, AUTO_WECHSEL is set back to "N", the user is told, and the result is still true
// so that the rest of the row gets saved.
bool TFKostBetriebsart::Zeile_Pruefen(mv::db::DataSet& Zeile)
{
    if (!_Belegart_AutoWechsel_Erlaubt(Zeile.fieldByName(QStringLiteral("LAUFZEITART")).asString())) {
        Zeile.fieldByName(QStringLiteral("AUTO_WECHSEL")).setAsString(QStringLiteral("N"));
        mv::vcl::messageDlg(QStringLiteral("Betriebszustände mit den Einstellungen \"Rüsten\" oder \"Produktion\" "
                                           "können nicht automatisch beendet werden."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
    }
    return true;
}

// The invalid value for a closed or empty query matters to symbolZeigen, which then reads no field
// and clears the picture.
QVariant TFKostBetriebsart::aktuelleZeile() const
{
    if (!qry_Liste->active() || qry_Liste->isEmpty())
        return {};
    return qry_Liste->fieldByName(QStringLiteral("NUMMER")).value();
}

void TFKostBetriebsart::symbolZeigen()
{
    // older pictures may be stored as metafiles, whose drawing may take a
    // while: the place stays empty until the row's picture is drawn
    QImage bild;
    const QVariant zeile = aktuelleZeile();
    // False means that the loader has nothing to show yet. The empty image set here removes the
    // previous row's picture, and the ready signal connected in the constructor calls this method
    // again.
    if (zeile.isValid()
        && !m_bilder->bild(zeile, qry_Liste->fieldByName(QStringLiteral("SYMBOLBILD")).asBytes(), bild))
        bild = QImage();
    imgSymbol->setPixmap(QPixmap::fromImage(bild));
}

// Decodes the file, puts it into SYMBOLBILD as BMP data and saves the row at once. An unreadable
// file or a list without a row returns false before anything is changed.
bool TFKostBetriebsart::Bild_Laden(const QString& Datei)
{
    // a metafile is drawn and stored as a bitmap like any other picture
    const QImage bild = mv::vcl::bildAusDatei(Datei);
    if (bild.isNull() || !qry_Liste->active() || qry_Liste->isEmpty())
        return false;
    QByteArray daten;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "BMP");
    try {
        // A row already being edited or newly inserted keeps its state and its typed values; only
        // a row at rest has to be switched to editing before a field can be set.
        if (qry_Liste->state() == mv::db::DataSetState::Browse)
            qry_Liste->edit();
        qry_Liste->fieldByName(QStringLiteral("SYMBOLBILD")).setAsBytes(daten);
    } catch (const std::exception& e) {
        fensterbau::datenbankfehler(qry_Liste, QStringLiteral("TFKostBetriebsart.btnDateiOeffnenClick()"), e);
        return false;
    }
    // This saves the whole row, so other changes pending in it are written together with the
    // picture.
    const bool ok = Speichern();
    symbolZeigen();
    return ok;
}

void TFKostBetriebsart::btnDruckenClick()
{
    m_druck->Drucken();
}
