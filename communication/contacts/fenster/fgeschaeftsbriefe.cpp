/*
 * Edits free business letters in a list with an editor beside it, where the list rows hold the
 * full letter and the editor is a copy of the highlighted row. zeilen() reads the letters through
 * the data module, and anzeigen() fills the editor after loading and on each scroll. The commands
 * collect the editor with felder(), pass it to the module, reload, and highlight the new letter
 * where one was created. m_liest keeps reading a row from refilling the editor halfway. An address
 * taken over from a partner changes the editor only and is stored with "Speichern".
 */
#include "communication/contacts/fenster/fgeschaeftsbriefe.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTextEdit>
#include <QVBoxLayout>

#include "components/grid/dbgrid.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "core/data/dataglobal.h"
#include "output/print/datareport.h"
#include "output/print/raveprintdialog.h"
#include "partners/daten/kundenwahl.h"
#include "partners/daten/lieferantenwahl.h"
#include "platform/db/memorydataset.h"
#include "platform/report/project.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "partners/daten/personalwahl.h"

using fensterbau::benannt;

namespace {

// the letter's fields in a row of the list
const char* const kNummer = "NUMMER";
// These names are the keys under which zeilen() stores a letter's values and anzeigen() and
// ungespeichert() fetch them again, so a new field has to be added in all three places and in
// felder().
const char* const kName = "ADRESSNAME";
const char* const kBezeichnung = "ADRESSBEZEICHNUNG";
const char* const kStrasse = "ADRESSSTRASSE";
const char* const kLand = "ADRESSLAND";
const char* const kPLZ = "ADRESSPLZ";
const char* const kOrt = "ADRESSORT";
const char* const kBetreff = "BETREFF";
const char* const kInhalt = "INHALT";

} // namespace

TFGeschaeftsbriefe::TFGeschaeftsbriefe(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(QStringLiteral("TFGeschaeftsbriefe"), QStringLiteral("Geschäftsbriefe"));
    setObjectName(QStringLiteral("TFGeschaeftsbriefe"));
    grd_Liste->setObjectName(QStringLiteral("grd_Briefe"));
    // The rows come from zeilen() instead of a query, so each load goes through the data module.
    Zeilen_Aus([this] { return zeilen(); });
    Schluessel_Setzen(QStringLiteral("GESCHAEFTSBRIEFE"), QLatin1String(kNummer));
    Spalte(QLatin1String(kName), QStringLiteral("Name"), 30);
    Spalte(QLatin1String(kBetreff), QStringLiteral("Betreff"), 40);
    // The editor shows one letter and the commands act on one number, hence a single highlighted
    // row.
    grd_Liste->MultiSelect = false;

    // the editor of the highlighted letter
    pnl_Brief = benannt(new QWidget(this), "pnl_Brief");
    pnl_Brief->setMinimumWidth(460);
    auto* rechts = new QVBoxLayout(pnl_Brief);
    rechts->setContentsMargins(0, 0, 0, 0);
    auto* adresse = new QGroupBox(QStringLiteral("Ansprechpartner"), pnl_Brief);
    adresse->setObjectName(QStringLiteral("pnl_Ansprechpartner"));
    auto* fa = new QGridLayout(adresse);
    // The field is created with the window as parent; adding it to a layout moves it to the group
    // box that holds the layout.
    const auto feld = [this](const char* name, int laenge) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setMaxLength(laenge);
        return e;
    };
    ed_Name = feld("ed_Name", 100);
    ed_Bezeichnung = feld("ed_Bezeichnung", 100);
    ed_Strasse = feld("ed_Strasse", 100);
    ed_Land = feld("ed_Land", 100);
    ed_PLZ = feld("ed_PLZ", 100);
    ed_Ort = feld("ed_Ort", 100);
    fa->addWidget(new QLabel(QStringLiteral("Name"), adresse), 0, 0);
    fa->addWidget(ed_Name, 0, 1, 1, 3);
    fa->addWidget(new QLabel(QStringLiteral("Bezeichnung"), adresse), 1, 0);
    fa->addWidget(ed_Bezeichnung, 1, 1, 1, 3);
    fa->addWidget(new QLabel(QStringLiteral("Straße"), adresse), 2, 0);
    fa->addWidget(ed_Strasse, 2, 1, 1, 3);
    fa->addWidget(new QLabel(QStringLiteral("Land / PLZ / Ort"), adresse), 3, 0);
    fa->addWidget(ed_Land, 3, 1);
    fa->addWidget(ed_PLZ, 3, 2);
    fa->addWidget(ed_Ort, 3, 3);
    rechts->addWidget(adresse);
    auto* inhalt = new QGroupBox(QStringLiteral("Briefinhalt"), pnl_Brief);
    inhalt->setObjectName(QStringLiteral("pnl_Briefinhalt"));
    auto* fi = new QFormLayout(inhalt);
    ed_Betreff = feld("ed_Betreff", 100);
    fi->addRow(QStringLiteral("Betreff"), ed_Betreff);
    mem_Inhalt = new QTextEdit(inhalt);
    mem_Inhalt->setObjectName(QStringLiteral("mem_Inhalt"));
    // The content is compared and saved as plain text, so formatting pasted in would be lost
    // anyway.
    mem_Inhalt->setAcceptRichText(false);
    fi->addRow(mem_Inhalt);
    rechts->addWidget(inhalt, 1);
    Seitenbereich_Setzen(pnl_Brief, true);
    // Moving the highlight refills the editor. The m_liest check in anzeigen() stops the recursion
    // when reading the row itself causes a scroll.
    mem_Liste->afterScroll = [this](mv::db::DataSet&) { anzeigen(); };

    // "Neu" and "Löschen" are the list's (its service's rows), the rest the letter's
    Aktion_Anbieten(Action_Neu, true);
    for (QAction* a : {Action_Exportieren, Action_GridExport})
        Aktion_Anbieten(a, false);
    btn_Aktualisieren->setToolTip(QStringLiteral("Anzeige aktualisieren"));
    // Each click runs its method inside guarded(). The button is created in the foot panel and
    // gets its place in the row further below.
    const auto knopf = [this](const char* name, const QString& text, void (TFGeschaeftsbriefe::*klick)()) {
        QPushButton* b = fensterbau::knopf(ip_Fuss, QLatin1String(name), text);
        connect(b, &QPushButton::clicked, this, [this, klick] { mv::vcl::guarded([this, klick] { (this->*klick)(); }); });
        return b;
    };
    btn_Speichern = knopf("btn_Speichern", QStringLiteral("Speichern"), &TFGeschaeftsbriefe::btn_SpeichernClick);
    btn_Kopieren = knopf("btn_Kopieren", QStringLiteral("Kopieren"), &TFGeschaeftsbriefe::btn_KopierenClick);
    btn_Ausgabe = knopf("btn_Ausgabe", QStringLiteral("Ausgabe"), &TFGeschaeftsbriefe::btn_AusgabeClick);
    btn_Kunde = knopf("btn_Kunde", QStringLiteral("Kunde"), &TFGeschaeftsbriefe::btn_KundeClick);
    btn_Lieferant = knopf("btn_Lieferant", QStringLiteral("Lieferant"), &TFGeschaeftsbriefe::btn_LieferantClick);
    btn_Personal = knopf("btn_Personal", QStringLiteral("Personal"), &TFGeschaeftsbriefe::btn_PersonalClick);
    // Neu, Speichern, Kopieren, Löschen, Ausgabe, Kunde, Lieferant, Personal
    Knopfleiste()->insertWidget(Knopfleiste()->indexOf(btn_Neu) + 1, btn_Speichern);
    Knopfleiste()->insertWidget(Knopfleiste()->indexOf(btn_Speichern) + 1, btn_Kopieren);
    // The position is looked up after the two insertions above, which have moved "Löschen" along.
    // It is raised before each insertion: with "Löschen" at 3 the four buttons land at 4, 5, 6 and
    // 7, in the order listed.
    int platz = Knopfleiste()->indexOf(btn_Loeschen);
    for (QPushButton* b : {btn_Ausgabe, btn_Kunde, btn_Lieferant, btn_Personal})
        Knopfleiste()->insertWidget(++platz, b);
}

// Uses the module already registered as running and creates it only when there is none but the
// register knows the name. The result is null when the module is unavailable or of another class,
// so each caller tests it.
T_dataGeschaeftsbriefe* TFGeschaeftsbriefe::modul()
{
    QObject* m = Formularregister().modul(QStringLiteral("T_dataGeschaeftsbriefe"));
    if (!m && Formularregister().modulVorhanden(QStringLiteral("T_dataGeschaeftsbriefe")))
        m = Formularregister().modulErzeugen(QStringLiteral("T_dataGeschaeftsbriefe"), nullptr);
    return qobject_cast<T_dataGeschaeftsbriefe*>(m);
}

// Tells two cases apart: nullopt means there is no module to ask, an empty list means that the
// read failed (its message is already shown) or that there are no letters.
std::optional<QList<QVariantMap>> TFGeschaeftsbriefe::zeilen()
{
    T_dataGeschaeftsbriefe* m = modul();
    if (!m)
        return std::nullopt;
    const TErgebnis<QList<TGeschaeftsbrief>> r = m->_Geschaeftsbriefe_Lesen();
    if (!_Ergebnis_Zeigen(r, QStringLiteral("TFGeschaeftsbriefe.btn_AktualisierenClick")))
        return QList<QVariantMap>();
    QList<QVariantMap> zeilen;
    for (const TGeschaeftsbrief& b : *r)
        zeilen << QVariantMap{{QLatin1String(kNummer), b.Nummer},
                              {QLatin1String(kName), b.AdressName},
                              {QLatin1String(kBezeichnung), b.AdressBezeichnung},
                              {QLatin1String(kStrasse), b.AdressStrasse},
                              {QLatin1String(kLand), b.AdressLand},
                              {QLatin1String(kPLZ), b.AdressPLZ},
                              {QLatin1String(kOrt), b.AdressOrt},
                              {QLatin1String(kBetreff), b.Betreff},
                              {QLatin1String(kInhalt), b.Inhalt}};
    return zeilen;
}

// The base class finishes showing first; then the letters are read, so each showing starts with
// current rows.
void TFGeschaeftsbriefe::doShow()
{
    TFListenfenster::doShow();
    Aktualisieren();
}

// Runs the display after a load as well, since the highlighted row may have new content without
// the highlight having moved.
void TFGeschaeftsbriefe::Geladen()
{
    anzeigen();
}

// toInt() gives 0 for an empty or non-numeric key, which is why the commands treat 0 and less as
// "no letter".
int TFGeschaeftsbriefe::Aktuelle_Nummer() const
{
    return Aktueller_Schluessel().toInt();
}

// Shows the letter explicitly instead of relying on a scroll event from Locate. The number must
// already be in the list, so callers reload first.
void TFGeschaeftsbriefe::Nummer_Waehlen(int Nummer)
{
    grd_Liste->Locate(QLatin1String(kNummer), QString::number(Nummer));
    anzeigen();
}

// Replaces the contents of all eight editor fields with the highlighted row's values, whatever was
// typed there before.
void TFGeschaeftsbriefe::anzeigen()
{
    // reading the highlighted row scrolls the rows, which shows again
    if (m_liest)
        return;
    // The rollback resets the flag on every way out, exceptions included; a flag left set would
    // keep the editor from ever following the highlight again.
    const QScopedValueRollback liest(m_liest, true);
    const TZeile z = Aktuelle_Zeile();
    const auto wert = [&z](const char* feld) { return z.value(QLatin1String(feld)).toString(); };
    ed_Name->setText(wert(kName));
    ed_Bezeichnung->setText(wert(kBezeichnung));
    ed_Strasse->setText(wert(kStrasse));
    ed_Land->setText(wert(kLand));
    ed_PLZ->setText(wert(kPLZ));
    ed_Ort->setText(wert(kOrt));
    ed_Betreff->setText(wert(kBetreff));
    mem_Inhalt->setPlainText(wert(kInhalt));
}

// Compares each editor field with the row as loaded: BETREFF "Angebot" against "Angebot 2" in the
// editor gives true. Not const, because it sets m_liest for its duration.
bool TFGeschaeftsbriefe::ungespeichert()
{
    // Without the flag, a scroll caused by Aktuelle_Zeile() would run anzeigen() and overwrite the
    // very input that is to be compared.
    const QScopedValueRollback liest(m_liest, true);
    const TZeile z = Aktuelle_Zeile();
    const auto anders = [&z](const char* feld, const QString& text) {
        return z.value(QLatin1String(feld)).toString() != text;
    };
    return anders(kName, ed_Name->text()) || anders(kBezeichnung, ed_Bezeichnung->text())
        || anders(kStrasse, ed_Strasse->text()) || anders(kLand, ed_Land->text()) || anders(kPLZ, ed_PLZ->text())
        || anders(kOrt, ed_Ort->text()) || anders(kBetreff, ed_Betreff->text())
        || anders(kInhalt, mem_Inhalt->toPlainText());
}

// A reload ends in anzeigen() and would replace what the user is typing, so the notice is dropped
// while the editor differs from its row. The list then stays as it was until the next reload.
void TFGeschaeftsbriefe::Aenderung_Gemeldet(const TAenderung& Aenderung)
{
    if (ungespeichert())
        return;
    TFListenfenster::Aenderung_Gemeldet(Aenderung);
}

// The values are matched to TGeschaeftsbrief by position. Most are strings, so two swapped entries
// would still compile and put the texts in the wrong columns.
TGeschaeftsbrief TFGeschaeftsbriefe::felder() const
{
    return {Aktuelle_Nummer(), ed_Name->text(),  ed_Bezeichnung->text(), ed_Strasse->text(), ed_Land->text(),
            ed_PLZ->text(),    ed_Ort->text(),   ed_Betreff->text(),     mem_Inhalt->toPlainText()};
}

// The letter is inserted through the module at once, not first on saving. The reload has to come
// before Nummer_Waehlen, since the new number is not in the list until then. After a failed insert
// the list is still reloaded, but no letter is picked.
void TFGeschaeftsbriefe::Satz_Neu()
{
    T_dataGeschaeftsbriefe* m = modul();
    if (!m)
        return;
    const TErgebnis<int> r = m->Insert_Geschaeftsbrief();
    _Ergebnis_Zeigen(r, QStringLiteral("T_dataGeschaeftsbriefe.Insert_Geschaeftsbrief"));
    Aktualisieren();
    if (r)
        Nummer_Waehlen(*r);
}

// Without a highlighted letter there is no number to update, and nothing happens.
void TFGeschaeftsbriefe::btn_SpeichernClick()
{
    T_dataGeschaeftsbriefe* m = modul();
    if (!m || Aktuelle_Nummer() <= 0)
        return;
    _Ergebnis_Zeigen(m->Update_Geschaeftsbrief(felder()), QStringLiteral("T_dataGeschaeftsbriefe.Update_Geschaeftsbrief"));
    Aktualisieren();
}

// Copies what the editor shows, including changes not saved; the highlighted letter itself is not
// updated. felder() still carries the old number, and the copy's number comes back in the result
// and is highlighted after the reload.
void TFGeschaeftsbriefe::btn_KopierenClick()
{
    T_dataGeschaeftsbriefe* m = modul();
    if (!m)
        return;
    const TErgebnis<int> r = m->_Geschaeftsbrief_Kopieren(felder());
    _Ergebnis_Zeigen(r, QStringLiteral("T_dataGeschaeftsbriefe.Insert_Geschaeftsbrief"));
    Aktualisieren();
    if (r)
        Nummer_Waehlen(*r);
}

// Module and number are checked before the question, so the user is not asked about a letter that
// cannot be deleted. Any answer other than "Yes" keeps it.
void TFGeschaeftsbriefe::Satz_Loeschen(const QString& Schluessel)
{
    T_dataGeschaeftsbriefe* m = modul();
    const int nr = Schluessel.toInt();
    if (!m || nr <= 0)
        return;
    if (mv::vcl::messageDlg(QStringLiteral("Möchten Sie den Geschäftsbrief wirklich löschen?"),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        != mv::vcl::mrYes)
        return;
    _Ergebnis_Zeigen(m->Delete_Geschaeftsbrief(nr), QStringLiteral("T_dataGeschaeftsbriefe.Delete_Geschaeftsbrief"));
    Aktualisieren();
}

// The dialog is created on first use, belongs to the window and is reused. The callbacks are set
// once and therefore capture nothing of a particular letter; the letter's data is set anew on each
// call.
TRavePrintDialog* TFGeschaeftsbriefe::Druckdialog(int Nummer)
{
    if (!m_druck) {
        m_druck = new TRavePrintDialog(this);
        m_druck->setObjectName(QStringLiteral("RavePrintDialog"));
        m_druck->OhneHistorie = true;
        m_druck->OnLoadReporte = [](TRavePrintDialog& d, QStringList&) {
            d.ReportGruppe = QStringLiteral("RGGeschäftsbriefe");
            d.ReportUntergruppe.clear();
            QString text;
            // The data modules _dataReport and _dataGlobal may be absent; each callback then skips
            // its work.
            if (_dataReport)
                _Ergebnis_Zeigen(_dataReport->_Get_Reports_Reportgruppe(&d, text),
                             QStringLiteral("_Get_Reports_Reportgruppe"));
        };
        // Takes the number from the dialog at print time, so the reused callback follows the
        // current letter: BereichNummer "42" sets iNummer to "42", and text that is not a number
        // sets it to "0".
        m_druck->OnReportPrepare = [](TRavePrintDialog& d, mv::report::Project& projekt, mv::report::ReportSystem&,
                                      TRaveReportSettingsObject*, bool&) {
            bool ok = false;
            const int nr = d.BereichNummer.trimmed().toInt(&ok);
            projekt.setParameter(QStringLiteral("iNummer"), QString::number(ok ? nr : 0));
        };
        m_druck->OnHistorieShow = [](QObject*, int nr, const QString& satz) {
            if (_dataGlobal)
                _dataGlobal->_Druck_Historie_Anzeigen(nr, satz);
        };
        m_druck->OnHistorieAppend = [](QObject*, int nr, const QString& aus, const QString& datei, const QString& art,
                                       const QString& satz, const QString& bearb, const QString& mail,
                                       const QString& ziel) {
            if (_dataReport)
                _dataReport->_Druckhistorie_Schreiben(nr, aus, datei, art, satz, bearb, mail, ziel);
        };
    }
    // From here on everything is repeated per call, because the dialog may still hold the previous
    // letter's number and history data.
    m_druck->SetReports({QStringLiteral("Geschaeftsbriefe;1")});
    m_druck->BereichName = QStringLiteral("Geschäftsbrief");
    m_druck->BereichNummer = QString::number(Nummer);
    m_druck->SetHistorieDaten(QStringLiteral("TFGeschaeftsbriefe"), QString::number(Nummer));
    if (_dataReport)
        _dataReport->_Set_PrintDialog_UserDaten(m_druck);
    return m_druck;
}

// Hands the dialog the letter's number alone; the editor's texts are not passed on.
void TFGeschaeftsbriefe::btn_AusgabeClick()
{
    const int nr = Aktuelle_Nummer();
    if (!modul() || nr <= 0)
        return;
    Druckdialog(nr)->Print();
    Aktualisieren();
}

// A failed lookup or a blank name leaves the editor untouched. The result is tested first, as
// r->Name may only be read after success.
void TFGeschaeftsbriefe::adresseUebernehmen(const TErgebnis<TBriefadresse>& r)
{
    if (!_Ergebnis_Zeigen(r, QStringLiteral("T_dataGeschaeftsbriefe.Insert_Geschaeftsbrief")) || r->Name.trimmed().isEmpty())
        return;
    ed_Name->setText(r->Name);
    // No description is taken from the address, so the previous recipient's is cleared rather than
    // left beside the new name.
    ed_Bezeichnung->clear();
    ed_Strasse->setText(r->Strasse);
    ed_Land->setText(r->Land);
    ed_PLZ->setText(r->PLZ);
    ed_Ort->setText(r->Ort);
}

// The module is fetched before the selection opens, so the user does not choose in vain. A
// selection without a result changes nothing; the supplier and employee commands work the same
// way.
void TFGeschaeftsbriefe::btn_KundeClick()
{
    if (T_dataGeschaeftsbriefe* m = modul())
        if (const std::optional<TKundeGewaehlt> k = _Kunde_Waehlen())
            adresseUebernehmen(m->_Adresse_Von_Kunde(k->KundenNr));
}

void TFGeschaeftsbriefe::btn_LieferantClick()
{
    if (T_dataGeschaeftsbriefe* m = modul())
        if (const std::optional<TLieferantGewaehlt> l = _Lieferant_Waehlen())
            adresseUebernehmen(m->_Adresse_Von_Lieferant(l->LiefNr));
}

void TFGeschaeftsbriefe::btn_PersonalClick()
{
    T_dataGeschaeftsbriefe* m = modul();
    if (!m)
        return;
    if (const auto p = _Mitarbeiter_Waehlen())
        adresseUebernehmen(m->_Adresse_Von_Personal(p->PersNr));
}
