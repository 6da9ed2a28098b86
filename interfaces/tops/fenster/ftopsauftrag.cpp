/*
 * Shows one job with its positions, parts and sheets and runs the job's commands. The constructor
 * declares fields, grids and buttons to the base window; the click handlers then call the data
 * service from dienst(), show its result and reload what changed. Distribution lines still open
 * stay in m_verteilung, m_eigner holds the job they belong to, and m_materialIdent carries a value
 * from the last file read into the next distribution. The working order is to create a job, choose
 * its file, read it and then distribute the parts onto orders.
 */
#include "interfaces/tops/fenster/ftopsauftrag.h"

#include <QCoreApplication>
#include <QBoxLayout>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

#include "components/grid/dbgrid.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/fliesszeile.h"
#include "core/forms/knopfzeile.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularregister.h"
#include "core/schnittstellen/schnittstellen.h"
#include "core/schnittstellen/zeiterfassung.h"
#include "core/services/shellstart.h"
#include "interfaces/tops/daten/datatopsauftrag.h"
#include "interfaces/tops/fenster/fverteilung.h"
#include "output/print/druckknopf.h"
#include "output/print/raveprintdialog.h"
#include "platform/report/project.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/text/format.h"
#include "platform/vcl/messages.h"

using mv::vcl::messageDlg;
using mv::vcl::MsgType;

namespace {

// Prefix of the routine name handed to _Ergebnis_Zeigen with a result, for example
// TFTopsAuftrag.btn_LoeschenClick.
const QString kRoutine = QStringLiteral("TFTopsAuftrag.");

// Asks a yes/no question; an answer other than Yes counts as a refusal, so callers can simply
// return on false.
bool ja(const QString& frage, MsgType art = MsgType::Confirmation)
{
    return messageDlg(frage, art, mv::vcl::mbYes | mv::vcl::mbNo) == mv::vcl::mrYes;
}

} // namespace

TFTopsAuftrag::TFTopsAuftrag(QWidget* owner) : TFBelegfenster(owner)
{
    Beleg_Einrichten(QStringLiteral("TFTopsAuftrag"), QStringLiteral("Tops-Auftrag"), QStringLiteral("TOPSAUFKOPF"),
                     QStringLiteral("AUFTRAGNR"));
    Feld(QStringLiteral("DATUM"), QStringLiteral("Datum"));
    Feld(QStringLiteral("BENUTZER"), QStringLiteral("Benutzer"));
    Feld(QStringLiteral("LSTFILE"), QStringLiteral("LST-File"));
    Feld(QStringLiteral("MASCHINE"), QStringLiteral("Maschine"));
    Feld(QStringLiteral("KOSTENSTELLE"), QStringLiteral("Kostenstelle"));
    Feld(QStringLiteral("GESAMTLAUFZEIT"), QStringLiteral("Gesamtlaufzeit (min)"));
    Feld(QStringLiteral("PROGRAMMIERT"), QStringLiteral("Programmiert"));
    // The left join keeps a position whose order is not found in AUFSTAMM; its NAME and KUNDENUM
    // are then null. With an inner join such a position would vanish from the grid.
    Positionen_Einrichten(QStringLiteral("select T.*, A.NAME, A.KUNDENUM from TOPSAUFPOS T left join AUFSTAMM A on "
                                         "(A.AUFTRAGNR = T.AUFTRAGNR) where T.TOPS_AUFTRAGNR = :SCHLUESSEL order by "
                                         "T.TOPS_AUFPOS"),
                          QStringLiteral("NUMMER"),
                          {{QStringLiteral("TOPS_AUFPOS"), QStringLiteral("Pos.")},
                           {QStringLiteral("AUFTRAGNR"), QStringLiteral("Auftrag")},
                           {QStringLiteral("AUFPOS"), QStringLiteral("Auftr.-Pos.")},
                           {QStringLiteral("NAME"), QStringLiteral("Kunde")},
                           {QStringLiteral("TEILENR"), QStringLiteral("Teilenummer")},
                           {QStringLiteral("ARTIKELBEZ"), QStringLiteral("Bezeichnung")},
                           {QStringLiteral("TEILEMENGE"), QStringLiteral("Menge")},
                           {QStringLiteral("ZUGETEILT"), QStringLiteral("Zugeteilt")},
                           {QStringLiteral("LASERPROGRAMM"), QStringLiteral("Programm")},
                           {QStringLiteral("ENDETERMIN"), QStringLiteral("Termin")},
                           {QStringLiteral("ZEITANTEIL"), QStringLiteral("Zeitanteil %")},
                           {QStringLiteral("MATERIALANTEIL"), QStringLiteral("Materialanteil %")},
                           {QStringLiteral("GEOFILE"), QStringLiteral("GEO-File")}});
    Detail(QStringLiteral("Teile"), QStringLiteral("TOPSTEILE"), QStringLiteral("NUMMER"), QStringLiteral("TOPS_AUFTRAGNR"),
           {{QStringLiteral("TRUMPF_HAUPTPROGRAMM"), QStringLiteral("Hauptprogramm")},
            {QStringLiteral("PROGRAMM"), QStringLiteral("Programm")},
            {QStringLiteral("TEILENR"), QStringLiteral("Teilenummer")},
            {QStringLiteral("TEILEBEZEICHNUNG"), QStringLiteral("Bezeichnung")},
            {QStringLiteral("MENGE"), QStringLiteral("Menge")},
            {QStringLiteral("BEARBEITUNGSZEIT"), QStringLiteral("Bearbeitungszeit")},
            {QStringLiteral("FLAECHE"), QStringLiteral("Fläche")},
            {QStringLiteral("TOPS_AUFPOS"), QStringLiteral("Tops-Pos.")},
            {QStringLiteral("TEILEMASS"), QStringLiteral("Maß")},
            {QStringLiteral("GEOFILE"), QStringLiteral("GEO-File")}},
           QStringLiteral("GEN_TOPSTEILE"));
    Detail(QStringLiteral("Tafelbedarf"), QStringLiteral("TOPSMATPOS"), QStringLiteral("NUMMER"),
           QStringLiteral("TOPS_AUFTRAGNR"),
           {{QStringLiteral("TRUMPF_HAUPTPROGRAMM"), QStringLiteral("Hauptprogramm")},
            {QStringLiteral("MENGE"), QStringLiteral("Tafeln")},
            {QStringLiteral("MATERIALNR"), QStringLiteral("Material")},
            {QStringLiteral("MATBEZEICH"), QStringLiteral("Bezeichnung")},
            {QStringLiteral("TRUMPF_MATERIALIDENTNR"), QStringLiteral("Material-Ident")},
            {QStringLiteral("MASSX"), QStringLiteral("X")},
            {QStringLiteral("MASSY"), QStringLiteral("Y")},
            {QStringLiteral("MASSZ"), QStringLiteral("Z")},
            {QStringLiteral("TAFEL_LAUFZEIT"), QStringLiteral("Laufzeit")},
            {QStringLiteral("TERMIN"), QStringLiteral("Termin")}},
           QStringLiteral("GEN_TOPSMATPOS"));

    // The reference is kept because summenRechnen works on the query and the grid of exactly this
    // page.
    TDetail& summe = Detail(QStringLiteral("Tafelbedarf summiert"), QStringLiteral("TOPSMATSUMME"), QStringLiteral("NUMMER"),
           QStringLiteral("TOPS_AUFTRAGNR"),
           {{QStringLiteral("MATPOS"), QStringLiteral("Pos.")},
            {QStringLiteral("MENGE"), QStringLiteral("Tafeln")},
            {QStringLiteral("MATERIALNR"), QStringLiteral("Material")},
            {QStringLiteral("MATBEZEICH"), QStringLiteral("Bezeichnung")},
            {QStringLiteral("MATWERKST"), QStringLiteral("Werkstoff")},
            {QStringLiteral("MASSX"), QStringLiteral("X")},
            {QStringLiteral("MASSY"), QStringLiteral("Y")},
            {QStringLiteral("MASSZ"), QStringLiteral("Z")},
            {QStringLiteral("TERMIN"), QStringLiteral("Termin")},
            {QStringLiteral("RESERVIERT"), QStringLiteral("Reserviert")}},
           QStringLiteral("GEN_TOPSMATSUMME"));
    summenRechnen(summe.Query, summe.Grid);
    // yellow: a position without a share of the read file, a part no position took
    const auto gelb = [](QBrush& pinsel, QPen& stift) {
        pinsel = QBrush(Qt::yellow);
        stift = QPen(Qt::black);
    };
    // The handler runs while the grid paints, long after the constructor has returned, so gelb is
    // captured by value.
    grd_Positionen->OnCalcCellColors = [this, gelb](mv::comp::TwowCustomDBGrid& g, mv::comp::TwowDBGridColumn&,
                                                    QBrush& pinsel, QPen& stift, QFont&, bool&) {
        // The values are read by the index of the row being painted, not from the current record,
        // so painting does not depend on which row is selected.
        const int i = g.DataLink().DisplayIndex;
        // Without a file in the head no shares are expected and the row keeps its normal colours.
        // The active test comes first, so the field is not looked up on a closed query.
        if (!qry_Kopf->active() || qry_Kopf->fieldByName(QStringLiteral("LSTFILE")).asString().trimmed().isEmpty())
            return;
        // One missing share is enough: material 12.5 with time 0 turns the row yellow, material
        // 12.5 with time 8 does not.
        if (g.GetAsFloatByIndex(i, QStringLiteral("MATERIALANTEIL")) == 0 ||
            g.GetAsFloatByIndex(i, QStringLiteral("ZEITANTEIL")) == 0)
            gelb(pinsel, stift);
    };
    // The parts page is found by its table name among the pages declared so far, so this loop has
    // to stay behind the Detail calls.
    for (const TDetail& d : Details())
        if (d.Tabelle == QLatin1String("TOPSTEILE"))
            d.Grid->OnCalcCellColors = [gelb](mv::comp::TwowCustomDBGrid& g, mv::comp::TwowDBGridColumn&, QBrush& pinsel,
                                              QPen& stift, QFont&, bool&) {
                // TOPS_AUFPOS holds the position that took the part: 0 colours the row, 3 leaves
                // it as it is.
                if (g.GetAsIntegerByIndex(g.DataLink().DisplayIndex, QStringLiteral("TOPS_AUFPOS")) == 0)
                    gelb(pinsel, stift);
            };
    Liste_Setzen(QStringLiteral("TFTopsAuftrag_Liste"));

    btn_Neu = Belegaktionen()->Knopf("btn_Neu", QStringLiteral("Neu"), [this] { btn_NeuClick(); });
    btn_Loeschen = Belegaktionen()->Knopf("btn_Loeschen", QStringLiteral("Löschen"), [this] { btn_LoeschenClick(); });
    btn_LST_Waehlen =
        Belegaktionen()->Knopf("btn_LST_Waehlen", QStringLiteral("LST-File wählen"), [this] { btn_LST_WaehlenClick(); });
    btTeile_aus_LST = Belegaktionen()->Knopf("btTeile_aus_LST", QStringLiteral("Tafeln und Teile aus LST-File holen"),
                                             [this] { btTeile_aus_LSTClick(); });
    btn_TeileVerteilen = Belegaktionen()->Knopf("btn_TeileVerteilen", QStringLiteral("Auf Aufträge verteilen"),
                                                [this] { btn_TeileVerteilenClick(); });
    btn_Programmierkst = Belegaktionen()->Knopf("btn_Programmierkst", QStringLiteral("Programmierkostenstelle erledigen"),
                                                [this] { btn_ProgrammierkstClick(); });
    btn_Programmierkst->setToolTip(QStringLiteral("Programmierkostenstelle auf \"erledigt\" setzen."));
    btn_Zeiterfassung =
        Belegaktionen()->Knopf("btn_Zeiterfassung", QStringLiteral("Zeiterfassung"), [this] { btn_ZeiterfassungClick(); });
    btn_Html = Belegaktionen()->Knopf("btn_Html", QStringLiteral("HTML-Datei öffnen"), [this] { btn_HtmlClick(); });
    materialknoepfe();
    Ausgabe_Anbieten("btnDrucken", QStringLiteral("Drucken"));
    m_druck = new TDruckknopf(this);
    // Lauf is stored here and called later, so TopsAuftragNr() gives the job loaded at that
    // moment. The one number serves as record id, export attachment and area number.
    m_druck->Lauf = [this](TDruckLauf& l) {
        l.Berichte = {QStringLiteral("TopsAuftrag;1")};
        l.Formular = QStringLiteral("TFTopsAuftrag");
        l.SatzID = l.ExportAnhang = l.BereichNummer = QString::number(TopsAuftragNr());
        l.BereichName = QStringLiteral("Tops-Auftrag");
        return true;
    };
    // Hands the job number to the report twice: as the trimmed text of the number field and, for
    // the barcode, as the number itself. Ausgabe reloads the job before printing, so both come
    // from the stored record.
    m_druck->Vorbereiten = [this](mv::report::Project& p, TRaveReportSettingsObject*) {
        p.setParameter(QStringLiteral("iTops_AuftragNr"), edt_Nummer->text().trimmed());
        p.setParameter(QStringLiteral("Barcode_TopsAufNr"), QString::number(TopsAuftragNr()));
    };
    m_druck->Dialog()->ReportGruppe = QStringLiteral("RGTopsAuftrag");
    btn_PositionLoeschen = Positionsaktionen()->Knopf("btn_PositionLoeschen", QStringLiteral("Tops-Position löschen"),
                                                      [this] { PositionLoeschen(); });
    btn_AllePositionenLoeschen = Positionsaktionen()->Knopf(
        "btn_AllePositionenLoeschen", QStringLiteral("Alle Tops-Positionen löschen"), [this] { AllePositionenLoeschen(); });

    // on a small screen: the head's fields in two columns, the positions and
    // the pages of parts and sheets side by side
    if (auto* felder = qobject_cast<QFormLayout*>(pnl_Felder->layout()))
        fensterbau::zweiSpalten(felder, 4);
    // The regrouping is done just when the window's main layout is a box layout that holds the
    // positions panel directly; otherwise the cast gives null or indexOf gives -1 and the
    // arrangement stays as it was.
    if (auto* haupt = qobject_cast<QBoxLayout*>(layout()); haupt && haupt->indexOf(pnl_Positionen) >= 0) {
        // The place must be read before the panel is removed, because indexOf gives -1 afterwards.
        const int platz = haupt->indexOf(pnl_Positionen);
        // removeWidget takes a widget out of the layout without deleting it, so both panels can
        // move on into the new row.
        haupt->removeWidget(pnl_Positionen);
        haupt->removeWidget(pc_Details);
        auto* nebeneinander = new QHBoxLayout;
        nebeneinander->addWidget(pnl_Positionen, 1);
        nebeneinander->addWidget(pc_Details, 1);
        // The new row takes the former place of the positions panel; stretch 1 lets it grow with
        // the window, and the equal stretches inside share its width in halves.
        haupt->insertLayout(platz, nebeneinander, 1);
        // the many commands of the document wrap into further rows
        QBoxLayout* knoepfe = Belegaktionen()->Zeile();
        // The wrapping row is built just when the button row lies directly in the main layout,
        // since its index decides where the new row goes.
        if (const int bei = haupt->indexOf(knoepfe); bei >= 0) {
            auto* zeile = new TFliesszeile;
            // Each takeAt(0) moves the remaining items up by one, so the loop takes the first item
            // until none is left. It moves what the row holds now, so buttons have to be in the
            // row before this point.
            while (knoepfe->count() > 0) {
                QLayoutItem* i = knoepfe->takeAt(0);
                if (QWidget* w = i->widget()) {
                    // Deletes the layout item alone; the button itself belongs to its parent
                    // widget and lives on, and addWidget gives it a place in the new row.
                    delete i;
                    zeile->addWidget(w);
                } else {
                    // An item without a widget, such as a spacer, moves over as it is, so it must
                    // not be deleted here.
                    zeile->addItem(i);
                }
            }
            // bei + 1 puts the wrapping row directly below the button row, which is now empty but
            // stays in the layout.
            haupt->insertLayout(bei + 1, zeile);
        }
    }
}

TFTopsAuftrag::~TFTopsAuftrag() = default;

// Asks the register for the module by its class name and passes the application object, not this
// window, along with it. qobject_cast gives null for an object of another type.
T_dataTopsAuftrag* TFTopsAuftrag::dienst()
{
    return qobject_cast<T_dataTopsAuftrag*>(
        Formularregister().modulErzeugen(QStringLiteral("T_dataTopsAuftrag"), QCoreApplication::instance()));
}

// Settles the fate of open distribution lines first, then enables the commands that need a stored
// job. btn_Neu, btn_Zeiterfassung and btn_Html are not in the list and keep their state.
void TFTopsAuftrag::Beleg_Geladen()
{
    eignerPruefen();
    const bool job = TopsAuftragNr() > 0 && !Neuer_Satz();
    for (QPushButton* b : {btn_Loeschen, btn_LST_Waehlen, btTeile_aus_LST, btn_TeileVerteilen, btn_Programmierkst,
                           btn_PositionLoeschen, btn_AllePositionenLoeschen, btSummieren, btMaterial_reservieren,
                           btInsLager, btReservierungen, btLagerbuchungen, btMaterialLoeschen, btRest_erzeugen})
        Belegaktionen()->Freigeben(b, job);
}

// Gives the text for the sums label and also sets the label's background, which is why a const
// method changes how the window looks. The text is empty for a new record, without positions, or
// when the service reports a failure.
QString TFTopsAuftrag::Summen_Text() const
{
    // The colour is reset before the early returns; otherwise the red of the previous job would
    // stay behind an empty text.
    lbl_Summen->setStyleSheet(QString());
    if (TopsAuftragNr() <= 0 || Neuer_Satz() || grd_Positionen->Count() == 0)
        return QString();
    // dienst() is not const, hence the cast.
    const TErgebnis<tops::TAnteilSummen> s = const_cast<TFTopsAuftrag*>(this)->dienst()->_Anteile_Summieren(TopsAuftragNr());
    if (!s)
        return QString();
    if (s.wert().Abweichend())
        lbl_Summen->setStyleSheet(QStringLiteral("background-color: red"));
    // The format "0" shows whole percentages, so 33.4 appears as 33. The two-value arg() fills
    // both places in one pass.
    return QStringLiteral("Materialanteil: %1 %   Zeitanteil: %2 %")
        .arg(mv::text::formatFloat(QStringLiteral("0"), s.wert().Material),
             mv::text::formatFloat(QStringLiteral("0"), s.wert().Zeit));
}

// Keeps the open distribution lines tied to the job they were made for. Say lines of job 12 are
// open and job 15 is loaded: OK drops the lines and makes 15 the owner, while anything else leaves
// lines and owner alone, so the question comes again with the next load of a job other than 12.
void TFTopsAuftrag::eignerPruefen()
{
    const int nr = TopsAuftragNr();
    // without open lines the loaded job owns the next distribution
    if (m_eigner == 0 || m_verteilung.isEmpty()) {
        m_eigner = nr;
        return;
    }
    // Reloading the owner's own job asks nothing; the handlers reload after nearly every step, so
    // this case is frequent.
    if (nr == m_eigner)
        return;
    if (messageDlg(QStringLiteral("Offene Teile zur Verteilung auf Aufträge verwerfen?"), MsgType::Confirmation,
                   mv::vcl::mbOK | mv::vcl::mbCancel) != mv::vcl::mrOk)
        return;
    messageDlg(QStringLiteral("Um den aktuellen Tops-Auftrag später fertigzustellen,\ngehen Sie wie folgt vor:\n"
                              "1. Alle Topspositionen löschen.\n2. LST-File neu einlesen.\n"
                              "3. Verteilung auf Aufträge erneut durchführen."),
               MsgType::Information, mv::vcl::mbOK);
    m_verteilung.clear();
    m_eigner = nr;
}

void TFTopsAuftrag::Ausgabe()
{
    if (TopsAuftragNr() <= 0 || Neuer_Satz()) {
        messageDlg(QStringLiteral("Drucken nicht möglich:\nKein Tops-Auftrag vorhanden."), MsgType::Warning, mv::vcl::mbOK);
        return;
    }
    // Speichern runs just when there are changes, and a failed save ends the command before
    // anything is printed.
    if (Geaendert() && !Speichern())
        return;
    Laden(QString::number(TopsAuftragNr()));
    m_druck->Drucken();
}

// Pending edits are saved first because Laden replaces the document shown. The new number comes
// from the service, and the window then loads that job like an existing one.
void TFTopsAuftrag::btn_NeuClick()
{
    if (Geaendert() && !Speichern())
        return;
    const TErgebnis<int> r = dienst()->__TopsAuftrag_Erzeugen();
    if (!_Ergebnis_Zeigen(r, kRoutine + QStringLiteral("_TopsAuftrag_Neu")))
        return;
    Laden(QString::number(r.wert()));
    // Yes leads straight on to choosing the file; No leaves the new job without one, to be chosen
    // later by its own button.
    if (ja(QStringLiteral("Tops-Auftrag %1 wurde angelegt.\n\nMöchten Sie jetzt ein LST-File wählen?").arg(r.wert()),
           MsgType::Information))
        btn_LST_WaehlenClick();
}

void TFTopsAuftrag::btn_LoeschenClick()
{
    const int nr = TopsAuftragNr();
    if (nr <= 0 || Neuer_Satz()) {
        messageDlg(QStringLiteral("Löschen nicht möglich:\nTops-Auftragsnummer fehlt."), MsgType::Warning, mv::vcl::mbOK);
        return;
    }
    if (!ja(QStringLiteral("Soll der Topsauftrag gelöscht werden ?")))
        return;
    // The callback takes the confirmation as an argument, so the same deletion can be requested
    // unconfirmed or confirmed. nr was read beforehand, so the deletion refers to the job the user
    // was asked about.
    const TErgebnis<> r = _Mit_Rueckfrage([&](bool bestaetigt) { return dienst()->_TopsAuftrag_Loeschen(nr, bestaetigt); },
                                          kRoutine + QStringLiteral("btn_LoeschenClick"));
    if (!_Ergebnis_Zeigen(r, kRoutine + QStringLiteral("btn_LoeschenClick")))
        return;
    // Reached just after a successful deletion: lines left open would have no job to go to,
    // whereas a refused deletion keeps them.
    m_verteilung.clear();
    // the job is gone: the window has nothing left to show
    Abbrechen();
    close();
}

void TFTopsAuftrag::btn_LST_WaehlenClick()
{
    const int nr = TopsAuftragNr();
    // Without a number nothing is saved. With one, pending edits go to the database first, because
    // the later Laden would replace them.
    if (nr <= 0 || (Geaendert() && !Speichern()))
        return;
    // datei goes into the dialog as the current file and comes out as the chosen one. A stored
    // D:/lst/a.lst makes D:/lst the start folder; without a stored file the folder stays empty.
    QString datei = qry_Kopf->fieldByName(QStringLiteral("LSTFILE")).asString();
    const QString ordner = datei.isEmpty() ? QString() : QFileInfo(datei).absolutePath();
    if (!_Datei_Dialog(this, QStringLiteral("lst"), QStringLiteral("LST-File|*.lst|DXF-File|*.dxf|Einrichteplan|*.ein|alle|*.*"),
                       ordner, QStringLiteral("LST-File wählen"), datei, true, false, false, true))
        return;
    // This step stores the chosen file with the job; its sheets and parts are read by
    // btTeile_aus_LSTClick. The reload follows success alone.
    if (_Ergebnis_Zeigen(dienst()->_LST_Datei_Setzen(nr, datei), kRoutine + QStringLiteral("btn_LST_WaehlenClick")))
        Laden(QString::number(nr));
}

void TFTopsAuftrag::btTeile_aus_LSTClick()
{
    const int nr = TopsAuftragNr();
    if (nr <= 0 || (Geaendert() && !Speichern()))
        return;
    const TErgebnis<tops::TLstDatei> r = dienst()->_LST_Einlesen(nr);
    // The reload comes before the result is checked, so the window shows the stored state after a
    // failure too.
    Laden(QString::number(nr));
    if (!_Ergebnis_Zeigen(r, kRoutine + QStringLiteral("btTeile_aus_LSTClick")))
        return;
    // Kept for btn_TeileVerteilenClick, which passes it to _Offene_Auftraege_Ermitteln; reading
    // the file therefore comes before distributing.
    m_materialIdent = r.wert().MaterialIdentNr();
    // A file cut off in the middle still counts as a success, so the user gets this warning in
    // addition to the programs that were read.
    if (r.wert().Abgeschnitten)
        messageDlg(QStringLiteral("Das LST-File endet mitten in einem Programm.\nDieses Programm wurde nicht eingelesen."),
                   MsgType::Warning, mv::vcl::mbOK);
}

// Either resumes the lines still open or starts a new distribution. Both ways end alike: show the
// dialog, recalculate the shares, reload.
void TFTopsAuftrag::btn_TeileVerteilenClick()
{
    const int nr = TopsAuftragNr();
    if (nr <= 0 || (Geaendert() && !Speichern()))
        return;
    if (!m_verteilung.isEmpty()) {
        const int antwort = messageDlg(
            QStringLiteral("Es sind noch Teile zur Verteilung auf Aufträge offen.\nMöchte Sie diese jetzt verteilen?\n\n"
                           "Ja\t\tAktuell offene Teile anzeigen.\nNein\t\tNeuverteilung durchführen.\n"
                           "\t\t(Alle Tops-Auftragspositionen werden hierbei gelöscht.)\nAbbrechen\tVorgang abbrechen."),
            MsgType::Confirmation, mv::vcl::mbYes | mv::vcl::mbNo | mv::vcl::mbCancel);
        if (antwort == mv::vcl::mrYes) {
            // Resuming shows the open lines alone; the list of parts that could not be distributed
            // belongs to a fresh determination and is passed empty.
            verteilungZeigen({});
            // The shares are recalculated whether or not the dialog was confirmed, and before the
            // reload, so that the grid and the sums show the new values.
            _Ergebnis_Zeigen(dienst()->_Anteile_Berechnen(nr), kRoutine + QStringLiteral("_Anteile_Berechnen"));
            Laden(QString::number(nr));
            return;
        }
        // Cancel and closing the question both end here, with lines and positions untouched; the
        // code below needs an explicit No.
        if (antwort != mv::vcl::mrNo)
            return;
        m_verteilung.clear();
        // The positions of the earlier run have to go before the new one, or they would stand
        // beside the newly made ones. If deleting fails, no new distribution starts.
        if (!_Ergebnis_Zeigen(dienst()->_Positionen_Loeschen(nr), kRoutine + QStringLiteral("btn_TeileVerteilenClick")))
            return;
    }
    const TErgebnis<tops::TVerteilung> r = dienst()->_Offene_Auftraege_Ermitteln(nr, m_materialIdent);
    Laden(QString::number(nr));
    if (!_Ergebnis_Zeigen(r, kRoutine + QStringLiteral("_Offene_Auftraege_Ermitteln")))
        return;
    // Parts left over do not stop the run: the message announces them and the dialog receives them
    // together with the distributed lines.
    if (!r.wert().NichtVerteilt.isEmpty())
        messageDlg(QStringLiteral("Ein oder mehr Teile konnten nicht verarbeitet werden!"), MsgType::Information,
                   mv::vcl::mbOK);
    // Lines and owner are set together, before the dialog and the next reload, so that
    // eignerPruefen compares the loaded job with the right one.
    m_verteilung = r.wert().Zeilen;
    m_eigner = nr;
    verteilungZeigen(r.wert().NichtVerteilt);
    _Ergebnis_Zeigen(dienst()->_Anteile_Berechnen(nr), kRoutine + QStringLiteral("_Anteile_Berechnen"));
    Laden(QString::number(nr));
}

// Lets the user work through m_verteilung in a modal dialog and hands the accepted lines to the
// service. It does not recalculate or reload; both callers do that afterwards.
void TFTopsAuftrag::verteilungZeigen(const QList<tops::TNichtVerteilt>& NichtVerteilt)
{
    // The dialog has this window as parent, but the unique_ptr deletes it on leaving the method,
    // so dialogs do not pile up until the window closes.
    std::unique_ptr<TFTopsAuftrag_Verteilung> d(new TFTopsAuftrag_Verteilung(this));
    d->Setzen(m_verteilung, NichtVerteilt);
    // Without OK m_verteilung stays as it was, and the next click on the distribute button offers
    // the same lines again.
    if (d->showModal() != mv::vcl::mrOk)
        return;
    const TErgebnis<QList<tops::TVerteilZeile>> r = dienst()->_Verteilung_Uebernehmen(TopsAuftragNr(), d->Zeilen());
    // The lines the service returns become the open ones. An empty list means the next click
    // starts a new distribution without asking; after a failure the former lines stay.
    if (_Ergebnis_Zeigen(r, kRoutine + QStringLiteral("_Verteilung_Uebernehmen")))
        m_verteilung = r.wert();
}

void TFTopsAuftrag::btn_ProgrammierkstClick()
{
    // A new record passes 0 to the service instead of a number that is not stored yet.
    const int nr = Neuer_Satz() ? 0 : TopsAuftragNr();
    // Just the positions are loaded again, not the whole document.
    if (_Ergebnis_Zeigen(dienst()->_Programmierkostenstelle_Erledigen(nr), kRoutine + QStringLiteral("btn_ProgrammierkstClick")))
        Positionen_Laden();
}

void TFTopsAuftrag::btn_ZeiterfassungClick()
{
    const int nr = Neuer_Satz() ? 0 : TopsAuftragNr();
    // Without a job number the user decides; after Yes the time recording is called with 0.
    if (nr <= 0 && !ja(QStringLiteral("Tops-Auftragsnummer fehlt.\nZeiterfassung dennoch öffnen?")))
        return;
    Schnittstelle<IZeiterfassung>().Zeiten_Des_Auftrags_Zeigen(nr);
}

void TFTopsAuftrag::PositionLoeschen()
{
    const QString pos = Aktuelle_Position();
    // The empty test comes first, so without a selected position no question appears.
    if (pos.isEmpty() || !ja(QStringLiteral("Soll die gewählte Position aus dem Tops-Auftrag entfernt werden?")))
        return;
    // The reload follows whatever the result was, so the grid shows the stored positions even when
    // the deletion was refused.
    _Ergebnis_Zeigen(dienst()->_Position_Loeschen(TopsAuftragNr(), pos.toInt()), kRoutine + QStringLiteral("PositionLoeschen"));
    Positionen_Laden();
}

void TFTopsAuftrag::AllePositionenLoeschen()
{
    if (!ja(QStringLiteral("Sollen alle Positionen aus dem Tops-Auftrag entfernt werden?")))
        return;
    // The same service call clears the positions before a new distribution in
    // btn_TeileVerteilenClick; here it needs its own confirmation first.
    _Ergebnis_Zeigen(dienst()->_Positionen_Loeschen(TopsAuftragNr()), kRoutine + QStringLiteral("AllePositionenLoeschen"));
    Positionen_Laden();
}
