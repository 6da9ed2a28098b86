// The forwarding-agent order window.
#include "shipping/spedauf/fspeditionsauftrag.h"

#include <QAction>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "components/grid/dbgrid.h"
#include "components/infopanel/infopanel.h"
#include "core/globals.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularregister.h"
#include "output/print/datareport.h"
#include "output/print/raveprintdialog.h"
#include "platform/report/project.h"
#include "platform/vcl/messages.h"
#include "shipping/spedauf/dataspeditionsauftrag.h"
#include "shipping/spedauf/gitterfuss.h"
#include "shipping/versandauftrag/kopffelder.h"

using fensterbau::benannt;

namespace {

void hinweis(const QString& text)
{
    mv::vcl::messageDlg(text, mv::vcl::MsgType::Information, mv::vcl::mbOK);
}

// Any answer other than Yes counts as no.
bool frage(const QString& text)
{
    return mv::vcl::messageDlg(text, mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo) == mv::vcl::mrYes;
}

} // namespace

// Starts without an order; FormCreate can still take one from the key handed to the window.
TFSpeditionsauftrag::TFSpeditionsauftrag(QWidget* owner) : TFBelegfenster(owner)
{
    aufbauen();
}

// aufbauen has to come first, because the number field exists only after it. The number is merely
// noted here: reading the order waits for doShow, and FormCreate leaves the number alone when it
// is not negative.
TFSpeditionsauftrag::TFSpeditionsauftrag(QWidget* owner, int Nummer) : TFBelegfenster(owner)
{
    aufbauen();
    Speditionsauftrag = Nummer;
    edt_SpeditionsauftragNr->setText(QString::number(Nummer));
}

// Fits the general document window to this kind of order: it renames and hides controls of the
// base, adds its own actions, and puts in the head fields and the position grid. Both constructors
// call it before they touch any control.
void TFSpeditionsauftrag::aufbauen()
{
    Beleg_Eigener_Kopf(QStringLiteral("TFSpeditionsauftrag"), QStringLiteral("Speditionsauftrag"), QStringLiteral("SPEDAUF"),
                       QStringLiteral("NUMMER"));
    // the window's name as rights and layouts know it
    setObjectName(QStringLiteral("TFSpeditionsauftrag"));
    setKeyPreview(true);
    resize(1000, 650);
    // Called for its effect only: it creates the shared data module if there is none yet.
    _DataSpeditionsauftrag();
    ip_Kopf->SetCaption(QStringLiteral("Erzeugen und bearbeiten Sie hier Speditionsaufträge. Ein Speditionsauftrag "
                                       "enthält die Speditionsdaten sowie ein oder mehrere Lieferscheinpositionen."));

    // the number field and "Liste F8" are the base's; no steps through the orders
    Liste_Setzen(QStringLiteral("TFSpeditionsauftragListe"));
    // A second name for the base's field, not a second field, so text set through either pointer
    // is the same. Its object name changes too; a lookup by the base's object name no longer finds
    // it.
    edt_SpeditionsauftragNr = edt_Nummer;
    edt_SpeditionsauftragNr->setObjectName(QStringLiteral("edt_SpeditionsauftragNr"));
    btn_Liste->setToolTip(QStringLiteral("Auswahlliste öffnen"));
    for (QPushButton* b : {btn_Erster, btn_Zurueck, btn_Vor, btn_Letzter})
        b->hide();
    // The layout holding the number field belongs to the base, so the nested box layouts are
    // searched for it. Inserting at the field's own index puts the label in front: a field at
    // index 3 moves to 4 and the label takes 3.
    for (QBoxLayout* l : layout()->findChildren<QBoxLayout*>())
        if (l->indexOf(edt_Nummer) >= 0)
            l->insertWidget(l->indexOf(edt_Nummer), new QLabel(QStringLiteral("Speditionsauftragsnummer"), this));

    // the order's actions, then "Ausgabe"; the head is not edited here
    btn_Aktualisieren = Belegaktionen()->Knopf("btn_Aktualisieren", QStringLiteral("Aktualisieren"),
                                               [this] { btn_AktualisierenClick(); }, QStringLiteral("Anzeige aktualisieren"));
    btn_Neu = Belegaktionen()->Knopf("btn_Neu", QStringLiteral("Neu"), [] {});
    btn_Neu->setEnabled(false);
    btn_Loeschen = Belegaktionen()->Knopf("btn_Loeschen", QStringLiteral("Löschen"), [this] { btn_LoeschenClick(); });
    Ausgabe_Anbieten("btn_Ausgabe", QStringLiteral("Ausgabe"));
    btn_Ausgabe->setToolTip(QStringLiteral("Speditionsauftrag drucken"));
    // Taking the button out of the row and adding it again moves it to the end, behind "Löschen".
    // removeWidget only detaches it from the layout and does not delete it.
    Belegaktionen()->Zeile()->removeWidget(btn_Ausgabe);
    Belegaktionen()->Zeile()->addWidget(btn_Ausgabe);
    btn_Speichern->hide();
    btn_Abbrechen->hide();

    auto* kopf = benannt(new QWidget(this), "pnl_Speditionsdaten");
    auto* daten = new QGridLayout(kopf);
    daten->setContentsMargins(0, 0, 0, 0);
    auto feld = [&](int z, int s, const QString& titel, const char* name) {
        return versandauftrag_fenster::kopfFeld(kopf, daten, z, s, titel, name);
    };
    lbl_KundeName = feld(0, 0, QStringLiteral("Kunde"), "lbl_KundeName");
    lbl_ErstelltAm = feld(1, 0, QStringLiteral("Erstellt am"), "lbl_ErstelltAm");
    lbl_LieferungAnrede = feld(0, 2, QStringLiteral("Anrede"), "lbl_LieferungAnrede");
    lbl_LieferungName = feld(1, 2, QStringLiteral("Name"), "lbl_LieferungName");
    lbl_SpeditionName = feld(0, 4, QStringLiteral("Spedition"), "lbl_SpeditionName");
    lbl_SpeditionPlzOrt = feld(1, 4, QStringLiteral("PLZ / Ort"), "lbl_SpeditionPlzOrt");
    // The mark is also the way back: its action asks the user and then resets the flag.
    // geloeschtZeigen shows it only while the order is marked.
    lbl_Geloescht = versandauftrag_fenster::geloeschtMarke(this, [this] {
        if (Speditionsauftrag > 0 &&
            frage(QStringLiteral("Möchten Sie 'Gelöscht'-Markierung des Speditionsauftrages wirklich zurücksetzen?")))
            _Set_Speditionsauftrag_Geloescht(false);
    });
    daten->addWidget(lbl_Geloescht, 0, 6);
    Kopf_Einsetzen(kopf);

    // The second list holds columns without a title. NUMMER among them is needed by
    // btn_PositionLoeschenClick. All names have to match the columns selected in
    // _SpedAuf_Get_SpedAufPos, since Positionen_Lesen assigns by name and skips a name the grid
    // does not know.
    wowgrd_SpedAufPos = fensterbau::gitter(
        this, "wowgrd_SpedAufPos", nullptr,
        {{"LIEFERSCHEINNR", QStringLiteral("Lieferschein~Nummer")},
         {"LIEFERSCHEINPOS", QStringLiteral("Lieferschein~Position")},
         {"MENGE", QStringLiteral("Menge")},
         {"PACKMITTEL_BEZEICHNUNG", QStringLiteral("Packmittel~Bezeichnung")},
         {"ARTIKELNR", QStringLiteral("Artikel~Nummer")},
         {"ARTIKELBEZ", QStringLiteral("Artikel~Bezeichnung")},
         {"GEWICHT", QStringLiteral("Gewicht")}},
        {QStringLiteral("NUMMER"), QStringLiteral("SPEDITIONSAUFTRAG_NUMMER"), QStringLiteral("AENDERUNGSINDEX"),
         QStringLiteral("AUFTRAGNR"), QStringLiteral("AUFTRAGPOS"), QStringLiteral("BESTELLNR"),
         QStringLiteral("PACKMITTEL_NUMMER")});
    // One row at a time, because deleting works on the single current position.
    wowgrd_SpedAufPos->MultiSelect = false;
    spedauf_intern::gewichtFusszeile(wowgrd_SpedAufPos);
    Positionen_Eigene(wowgrd_SpedAufPos);
    btn_PositionLoeschen = Positionsaktionen()->Knopf("btn_PositionLoeschen", QStringLiteral("Position löschen"),
                                                      [this] { btn_PositionLoeschenClick(); });
    QBoxLayout* unten = Positionsaktionen()->Zeile();
    unten->addSpacing(12);
    unten->addWidget(new QLabel(QStringLiteral("Abholdatum:"), this));
    // The pick-up date is not saved with the order. btn_AusgabeClick reads it from here and passes
    // it to the head of the print rows.
    dtp_Abholdatum = fensterbau::datumsfeld(this, "dtp_Abholdatum");
    unten->addWidget(dtp_Abholdatum);
}

void TFSpeditionsauftrag::FormCreate()
{
    // the order number handed to this window
    const QString schluessel = _Formularschluessel(this).Schluessel.trimmed();
    // A number given to the constructor wins over the key. A key that is not a number converts to
    // 0 and is ignored like one of 0 or less: "17" opens order 17, "abc" opens none.
    if (Speditionsauftrag < 0 && !schluessel.isEmpty()) {
        const int n = schluessel.toInt();
        if (n > 0) {
            Speditionsauftrag = n;
            edt_SpeditionsauftragNr->setText(QString::number(n));
        }
    }
    // the order is read when the window is shown
    const QString nummer = edt_SpeditionsauftragNr->text();
    TFBelegfenster::FormCreate();
    // Put back after the base's FormCreate, so the number stands in the field whatever the base
    // did to it meanwhile.
    edt_SpeditionsauftragNr->setText(nummer);
}

void TFSpeditionsauftrag::doShow()
{
    TFBelegfenster::doShow();
    // The rest belongs to the first showing only. Without this, showing the window again would set
    // a chosen pick-up date back to today and read the order anew.
    if (m_gezeigt)
        return;
    m_gezeigt = true;
    dtp_Abholdatum->setDate(QDate::currentDate());
    // Without an order number the window opens empty and nothing is read.
    if (Speditionsauftrag > 0)
        Laden(QString::number(Speditionsauftrag));
}

void TFSpeditionsauftrag::doDestroy()
{
    // Uses the bare pointer on purpose of not creating anything: _DataSpeditionsauftrag() would
    // build a new module if the old one had already gone. Clearing the print rows can throw, and
    // the catch makes sure the base's doDestroy still runs.
    if (_dataSpeditionsauftrag && Aktuelle_Benutzernummer > 0) {
        try {
            _dataSpeditionsauftrag->_Druckdaten_Loeschen(Aktuelle_Benutzernummer);
        } catch (const std::exception&) {
            // the print rows of the user are cleared again before the next print
        }
    }
    TFBelegfenster::doDestroy();
}

// Turns the key text into the order number and reads the head. An empty key fails silently and
// "12a" brings the message, while "-5" does convert and is then turned away without a message by
// _Get_Speditionsauftrag.
bool TFSpeditionsauftrag::Kopf_Laden(const QString& Schluessel)
{
    if (Schluessel.isEmpty())
        return false;
    bool ok = false;
    const int n = Schluessel.toInt(&ok);
    if (!ok) {
        hinweis(QStringLiteral("Der angegebene Speditionsauftrag existiert nicht."));
        return false;
    }
    Speditionsauftrag = n;
    return _Get_Speditionsauftrag();
}

bool TFSpeditionsauftrag::_Get_Speditionsauftrag()
{
    if (Speditionsauftrag < 0)
        return false;
    // Cleared before reading, so the positions of the previous order do not stay on screen if this
    // read fails.
    wowgrd_SpedAufPos->Clear();
    TSpeditionsauftragKopf k;
    const TErgebnis<bool> gefunden = _DataSpeditionsauftrag()->_Get_Speditionsauftrag(Speditionsauftrag, k);
    if (!_Ergebnis_Zeigen(gefunden, QStringLiteral("T_dataSpeditionsauftrag._Get_Speditionsauftrag()")))
        return false;
    // The value may be read only after the check above has ruled out an error. False here means
    // that the database answered but has no such order, which gets its own message.
    if (!*gefunden) {
        hinweis(QStringLiteral("Der angegebene Speditionsauftrag existiert nicht."));
        return false;
    }
    lbl_KundeName->setText(k.KundeName);
    lbl_LieferungAnrede->setText(k.LieferungAnrede);
    lbl_LieferungName->setText(k.LieferungName);
    lbl_SpeditionName->setText(k.SpeditionName);
    lbl_SpeditionPlzOrt->setText(k.SpeditionPlzOrt);
    lbl_ErstelltAm->setText(k.ErstelltAm);
    for (QLabel* l : {lbl_KundeName, lbl_LieferungName, lbl_SpeditionName, lbl_SpeditionPlzOrt})
        l->setToolTip(l->text());
    geloeschtZeigen(k.Geloescht);
    return true;
}

// Fills the grid from the order's positions. It is emptied before any of the early returns, so no
// order, no key or a failed read all leave an empty grid.
void TFSpeditionsauftrag::Positionen_Lesen()
{
    wowgrd_SpedAufPos->Clear();
    if (Speditionsauftrag < 0 || Schluessel().isEmpty())
        return;
    const TErgebnis<QList<QVariantMap>> positionen = _DataSpeditionsauftrag()->_SpedAuf_Get_SpedAufPos(Speditionsauftrag);
    if (!_Ergebnis_Zeigen(positionen, QStringLiteral("T_dataSpeditionsauftrag._SpedAuf_Get_SpedAufPos()")))
        return;
    mv::comp::TwowDBGridDataLink& link = wowgrd_SpedAufPos->DataLink();
    // There is no return between BeginUpdate and EndUpdate; one added there would leave the update
    // open.
    wowgrd_SpedAufPos->BeginUpdate();
    for (const QVariantMap& z : *positionen) {
        const int r = link.Append();
        // Values go to columns by name, so the order of columns in the statement does not matter.
        // Null leaves the cell unset. Doubles are set as numbers and everything else as text,
        // including NUMMER, which the delete action reads back with GetAsInteger.
        for (auto it = z.cbegin(); it != z.cend(); ++it)
            if (link.ColumnIndexOfName(it.key()) >= 0 && !it.value().isNull()) {
                if (it.value().typeId() == QMetaType::Double)
                    link.SetAsFloatByRecNo(r, it.key(), it.value().toDouble());
                else
                    link.SetAsStringByRecNo(r, it.key(), it.value().toString());
            }
    }
    wowgrd_SpedAufPos->EndUpdate();
}

// Mark and delete button are switched together, both after loading and after changing the flag, so
// positions of an order marked as deleted cannot be removed from here.
void TFSpeditionsauftrag::geloeschtZeigen(bool Geloescht)
{
    lbl_Geloescht->setVisible(Geloescht);
    Positionsaktionen()->Freigeben(btn_PositionLoeschen, !Geloescht);
}

bool TFSpeditionsauftrag::_Set_Speditionsauftrag_Geloescht(bool Geloescht)
{
    // The display changes only after the database has accepted the new flag; on an error the mark
    // stays as it was.
    if (!_Ergebnis_Zeigen(_DataSpeditionsauftrag()->_Set_Speditionsauftrag_Geloescht(Speditionsauftrag, Geloescht),
                          QStringLiteral("T_dataSpeditionsauftrag._Set_Speditionauftrag_Geloescht()")))
        return false;
    geloeschtZeigen(Geloescht);
    return true;
}

void TFSpeditionsauftrag::btn_AktualisierenClick()
{
    // Goes by the text in the field and not by the order currently loaded, so a number typed over
    // the old one opens that other order.
    Laden(edt_SpeditionsauftragNr->text().trimmed());
}

void TFSpeditionsauftrag::btn_ListeClick()
{
    Liste();
}

void TFSpeditionsauftrag::btn_LoeschenClick()
{
    if (Speditionsauftrag <= 0)
        return;
    // The label itself serves as the record of the deleted state. isVisibleTo asks whether it was
    // hidden within this window, which holds even while the window itself is not on screen.
    if (lbl_Geloescht->isVisibleTo(this)) {
        hinweis(QStringLiteral("Dieser Speditionsauftrag wurde bereits als 'Gelöscht' markiert."));
        return;
    }
    if (frage(QStringLiteral("Möchten Sie den aktuellen Speditionsauftrag wirklich als 'Gelöscht' markieren?")))
        _Set_Speditionsauftrag_Geloescht(true);
}

void TFSpeditionsauftrag::btn_PositionLoeschenClick()
{
    if (Speditionsauftrag <= 0)
        return;
    // An empty grid gives -1, which matches no position. _Position_Loeschen then refuses with the
    // fitting message, so no check is needed here.
    const int pos = wowgrd_SpedAufPos->Count() > 0 ? wowgrd_SpedAufPos->GetAsInteger(QStringLiteral("NUMMER")) : -1;
    const QString routine = QStringLiteral("TFSpeditionsauftrag.btn_PositionLoeschenClick");
    // ja carries the user's answer into the module. Without it the module returns the question or
    // a refusal and deletes nothing.
    const TErgebnis<> r = _Mit_Rueckfrage(
        [&](bool ja) { return _DataSpeditionsauftrag()->_Position_Loeschen(Speditionsauftrag, pos, ja); }, routine);
    if (!_Hinweis_Zeigen(r, routine))
        return;
    // Read again from the database, then moved to the end: the new last row is the only one that
    // could be deleted next.
    Positionen_Laden();
    wowgrd_SpedAufPos->Last();
}

// The steps build on each other: clear the user's old print rows, draw a print number, write the
// rows under it, then open the dialog that prints them. Each failure on the way ends the output
// before the dialog appears.
void TFSpeditionsauftrag::btn_AusgabeClick()
{
    if (Speditionsauftrag <= 0)
        return;
    if (!_dataReport) {
        _Nicht_Enthalten_Melden(QStringLiteral("T_dataReport"));
        return;
    }
    _DataSpeditionsauftrag()->_Druckdaten_Loeschen(Aktuelle_Benutzernummer);
    DruckId = _dataReport->_Get_DruckID();
    if (DruckId == -1)
        return;
    // An invalid date falls back to today; the time is midnight in both cases.
    const QDate abholung = fensterbau::datum(dtp_Abholdatum);
    if (!_Ergebnis_Zeigen(_DataSpeditionsauftrag()->_Druckdaten_SpeditionsAuft_Erzeugen(
                              Aktuelle_Benutzernummer, DruckId,
                              QDateTime(abholung.isValid() ? abholung : QDate::currentDate(), QTime(0, 0)), Speditionsauftrag),
                          QStringLiteral("T_dataSpeditionsauftrag._Druckdaten_SpeditionsAuft_Erzeugen()")))
        return;
    // The dialog is built once and kept for later prints, with the window as its owner. The
    // handler set here needs no data of a particular print, so it is set only once.
    if (!rpd_Speditionsauftrag) {
        rpd_Speditionsauftrag = new TRavePrintDialog(this);
        rpd_Speditionsauftrag->setObjectName(QStringLiteral("rpd_Speditionsauftrag"));
        rpd_Speditionsauftrag->OnLoadReporte = [](TRavePrintDialog& d, QStringList&) {
            QString text;
            if (_dataReport)
                _Ergebnis_Zeigen(_dataReport->_Get_Reports_Reportgruppe(&d, text),
                             QStringLiteral("_Get_Reports_Reportgruppe"));
        };
    }
    // Copied, so the handler holds the number of this print by value. That is also why
    // OnReportPrepare is assigned again for every output: a handler from the first print would
    // still pass the first number.
    const int druckId = DruckId;
    rpd_Speditionsauftrag->OnReportPrepare = [druckId](TRavePrintDialog&, mv::report::Project& p,
                                                       mv::report::ReportSystem&, TRaveReportSettingsObject* daten, bool&) {
        if (daten)
            daten->DruckID = druckId;
        // Print number and user number are the pair stamped on every print row, and together they
        // tell the report which rows belong to this print.
        p.setParameter(QStringLiteral("iDRUCKID"), druckId);
        p.setParameter(QStringLiteral("iUSERNR"), Aktuelle_Benutzernummer);
    };
    rpd_Speditionsauftrag->SetReports({QStringLiteral("Speditionsauftrag;1")});
    rpd_Speditionsauftrag->ReportGruppe = QStringLiteral("RGSpeditionsauftrag");
    rpd_Speditionsauftrag->ReportUntergruppe = QString();
    rpd_Speditionsauftrag->BereichName = QStringLiteral("Speditionsauftrag");
    // This takes the print number, while the history below takes the order number. Printing order
    // 17 under print number 58 gives "58" here and "17" there.
    rpd_Speditionsauftrag->BereichNummer = QString::number(druckId);
    _dataReport->_Set_PrintDialog_UserDaten(rpd_Speditionsauftrag);
    rpd_Speditionsauftrag->SetHistorieDaten(QStringLiteral("TFSpeditionsauftrag"), QString::number(Speditionsauftrag));
    rpd_Speditionsauftrag->Print();
}
