/*
 * Lists the cases with filters and opens the windows that work on them. Filter collects the
 * controls into a TVorgangFilter, and Abfrage_Bilden has the case service turn it into SQL and
 * bound values. The current row drives the rest: scrolling refreshes the side bar through
 * qvFormData_ESB, whose callbacks fetch the archive group and index data from qry_Liste. Creating,
 * editing or handing over a case runs in a modal window, after which the list is read again.
 */
#include "documents/cases/fenster/fvorgangstamm.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "components/grid/dbgrid.h"
#include "core/data/dataglobal.h"
#include "core/forms/fensterbau.h"
#include "core/forms/formdata.h"
#include "core/launcher/archivuebergabe.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "platform/db/query.h"
#include "documents/cases/fenster/fvorgangedit.h"
#include "documents/cases/fenster/fvorganguebernahme.h"
#include "components/infopanel/infopanel.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/screen.h"
#include "partners/daten/kundenwahl.h"
#include "partners/daten/lieferantenwahl.h"

namespace {

// Puts a blank entry with the number -1 in front of the tab-separated "text, number" entries, so a
// filter can be left open. "Offen\t3" becomes the item "Offen" with data 3.
QComboBox* vsListe(QWidget* eltern, const char* name, const QStringList& eintraege)
{
    auto* cb = fensterbau::benannt(new QComboBox(eltern), name);
    cb->addItem(QString(), -1);
    for (const QString& e : eintraege)
        cb->addItem(e.section(QLatin1Char('\t'), 0, 0), e.section(QLatin1Char('\t'), 1).toInt());
    return cb;
}

// Gives -1 for the blank entry and also when the item has no numeric data, so "nothing chosen"
// reaches the filter as one single value.
int vsNummer(const QComboBox* cb)
{
    bool ok = false;
    const int n = cb->currentData().toInt(&ok);
    return ok ? n : -1;
}

} // namespace

// The service is created before the body runs, because the filter lists are filled from it while
// the controls are built.
TFDMS_VorgangStamm::TFDMS_VorgangStamm(QWidget* owner) : TFListenfenster(owner), m_dienst(new TDMS_Vorgaenge(this))
{
    Liste_Einrichten(
        QStringLiteral("TFDMS_VorgangStamm"), QStringLiteral("Übersicht Vorgänge"),
        QStringLiteral("Übersicht über erfasste Vorgänge und Dokumente. Standardmäßig werden die letzen aktuellen "
                       "Vorgänge angezeigt. Über Filtereinstellungen grenzen Sie die gewünschten Vorgänge entsprechend "
                       "ein. Zur Anzeige erfasster Dokumente wählen Sie zunächst den Vorgang. Anschließend öffnen Sie im "
                       "rechten Fensterbereich über das Register DMS die Dokumentenablage für den gewählten Vorgang. Zur "
                       "weiteren Verarbeitung des Vorgangs wählen Sie den Schalter \"Übernahme\"."));
    Schluessel_Setzen(QStringLiteral("VORGANG"), QStringLiteral("VORGANG_ID"));
    Spalte(QStringLiteral("VORGANG_ID"), QStringLiteral("Vorgang-ID"));
    Spalte(QStringLiteral("TERMIN"), QStringLiteral("Termin"));
    Spalte(QStringLiteral("DMS_GRUPPE_NR"), QStringLiteral("DMS-Gruppen-Nr."));
    Spalte(QStringLiteral("TYP_ERFASSUNG_TEXT"), QStringLiteral("Typ Eingang"));
    Spalte(QStringLiteral("TYP_TEXT"), QStringLiteral("Typ"));
    Spalte(QStringLiteral("STATUS_TEXT"), QStringLiteral("Status"));
    Spalte(QStringLiteral("KURZ_TEXT"), QStringLiteral("Beschreibung"));
    Spalte(QStringLiteral("ZUSTAENDIG_USER_TEXT"), QStringLiteral("Zuständigkeit"));
    Spalte(QStringLiteral("ERLEDIGT"), QStringLiteral("Erledigt"));
    Spalte(QStringLiteral("GELOESCHT"), QStringLiteral("Gelöscht"));
    Spalte(QStringLiteral("ZIEL_BELEG_TEXT"), QStringLiteral("Übernahme in ..."));
    Spalte(QStringLiteral("ERSTELLT_AM_VON"), QStringLiteral("Erstellt am / von"));
    Spalte(QStringLiteral("ERSTELLT_AM"), QStringLiteral("Erstellt am"));
    Spalte(QStringLiteral("ERSTELLT_VON"), QStringLiteral("Erstellt von"));
    Spalte(QStringLiteral("KUNDE_SUCHNAME"), QStringLiteral("Kunde"));
    Spalte(QStringLiteral("LIEFERANT_SUCHNAME"), QStringLiteral("Lieferant"));
    Spalte(QStringLiteral("ZIEL_BELEG_ART"), QStringLiteral("Belegart"));
    // This column is not a field of the query but is computed for each row from ERSTELLT_AM and
    // ERSTELLT_VON, so both have to stay in the result. The text is declared with a length of 80.
    qry_Liste->addCalculatedField(QStringLiteral("ERSTELLT_AM_VON"), mv::db::FieldType::String, 80);
    qry_Liste->onCalcFields = [](mv::db::DataSet& d) {
        d.fieldByName(QStringLiteral("ERSTELLT_AM_VON"))
            .setAsString(TDMS_Vorgaenge::_Erstellt_Am_Von(d.fieldByName(QStringLiteral("ERSTELLT_AM")).asDateTime(),
                                                          d.fieldByName(QStringLiteral("ERSTELLT_VON")).asString()));
    };
    // The list offers no deletion; a case is marked as deleted with the checkbox in its editor
    // instead. New and change lead to Satz_Neu and Satz_Aendern.
    Aktion_Anbieten(Action_Loeschen, false);
    Aktion_Anbieten(Action_Neu, true);
    Aktion_Anbieten(Action_Aendern, true);

    QWidget* p = pnl_Filter;
    ed_VorgangNummern = fensterbau::benannt(new QLineEdit(p), "ed_VorgangNummern");
    ed_GruppenNummern = fensterbau::benannt(new QLineEdit(p), "ed_GruppenNummern");
    cb_Status = vsListe(p, "cb_Status", m_dienst->_Nachschlagen(QStringLiteral("VORGANG_STATUS")));
    cb_Typ = vsListe(p, "cb_Typ", m_dienst->_Nachschlagen(QStringLiteral("VORGANG_TYP")));
    cb_TypErfassung = vsListe(p, "cb_TypErfassung", m_dienst->_Nachschlagen(QStringLiteral("VORGANG_TYP_ERFASSUNG")));
    cbx_Erledigt = fensterbau::benannt(new QCheckBox(QStringLiteral("Erledigt"), p), "cbx_Erledigt");
    cbx_Geloescht = fensterbau::benannt(new QCheckBox(QStringLiteral("Gelöscht"), p), "cbx_Geloescht");
    dt_TerminVon = fensterbau::datumsfeld(p, "dt_TerminVon");
    dt_TerminBis = fensterbau::datumsfeld(p, "dt_TerminBis");
    dt_ErfassungVon = fensterbau::datumsfeld(p, "dt_ErfassungVon");
    dt_ErfassungBis = fensterbau::datumsfeld(p, "dt_ErfassungBis");
    ed_KundenNr = fensterbau::benannt(new QLineEdit(p), "ed_KundenNr");
    ed_LieferNr = fensterbau::benannt(new QLineEdit(p), "ed_LieferNr");
    cb_Zustaendig = vsListe(p, "cb_Zustaendig", m_dienst->_Nachschlagen(QStringLiteral("USERDATEN")));
    cb_ZielBelegArt = fensterbau::benannt(new QComboBox(p), "cb_ZielBelegArt");
    // The document kinds come as one text with a line per kind. Unlike the lists above, the items
    // carry no number, and Filter passes on their text.
    cb_ZielBelegArt->addItems(T_dataGlobal::_Vorgang_Belegarten_Text(true).split(QStringLiteral("\r\n")));
    ed_ZielBelegNr = fensterbau::benannt(new QLineEdit(p), "ed_ZielBelegNr");
    ed_ZielBelegPos = fensterbau::benannt(new QLineEdit(p), "ed_ZielBelegPos");
    ed_Beschreibung = fensterbau::benannt(new QLineEdit(p), "ed_Beschreibung");
    se_Anzahl = fensterbau::benannt(new QSpinBox(p), "se_Anzahl");
    se_Anzahl->setRange(0, 100000);
    // The list starts with a limit of 30 cases; Filter passes the value on as Limit, and the user
    // can raise it to 100000.
    se_Anzahl->setValue(30);

    // picks for the partner filters
    btn_KundeWaehlen = mv::vcl::button(p, QStringLiteral("btn_KundeWaehlen"), QStringLiteral("..."),
                                       QStringLiteral("Kundenliste zur Auswahl öffnen"));
    btn_LieferantWaehlen = mv::vcl::button(p, QStringLiteral("btn_LieferantWaehlen"), QStringLiteral("..."),
                                           QStringLiteral("Lieferantenliste zur Auswahl öffnen"));
    connect(btn_KundeWaehlen, &QPushButton::clicked, this, [this] {
        mv::vcl::guarded([this] {
            // Closing the customer list without a choice gives an empty optional and leaves the
            // filter as it was.
            if (const std::optional<TKundeGewaehlt> k = _Kunde_Waehlen())
                ed_KundenNr->setText(QString::number(k->KundenNr));
        });
    });
    connect(btn_LieferantWaehlen, &QPushButton::clicked, this, [this] {
        mv::vcl::guarded([this] {
            const std::optional<TLieferantGewaehlt> l = _Lieferant_Waehlen();
            ed_LieferNr->setText(l ? QString::number(l->LiefNr) : QString());
        });
    });

    // The controls were only created above; these calls put them into the filter area with their
    // labels. Each pick button directly follows the number field it fills.
    Filterfeld(QStringLiteral("Vorgang-Nummer(n)"), ed_VorgangNummern);
    Filterfeld(QStringLiteral("DMS-Gruppen-Nummer(n)"), ed_GruppenNummern);
    Filterfeld(QStringLiteral("Status"), cb_Status, true);
    Filterfeld(QStringLiteral("Typ"), cb_Typ, true);
    Filterfeld(QStringLiteral("Eingangstyp"), cb_TypErfassung, true);
    Filterfeld(QString(), cbx_Erledigt, true);
    Filterfeld(QString(), cbx_Geloescht, true);
    Filterzeile_Neu();
    Filterfeld(QStringLiteral("Termin von"), dt_TerminVon);
    Filterfeld(QStringLiteral("bis"), dt_TerminBis);
    Filterfeld(QStringLiteral("Erfassung von"), dt_ErfassungVon);
    Filterfeld(QStringLiteral("bis"), dt_ErfassungBis);
    Filterfeld(QStringLiteral("Kundennummer"), ed_KundenNr);
    Filterfeld(QString(), btn_KundeWaehlen);
    Filterfeld(QStringLiteral("Lieferantennummer"), ed_LieferNr);
    Filterfeld(QString(), btn_LieferantWaehlen);
    Filterfeld(QStringLiteral("Zuständig"), cb_Zustaendig, true);
    Filterzeile_Neu();
    Filterfeld(QStringLiteral("Übernahme in ..."), cb_ZielBelegArt, true);
    Filterfeld(QStringLiteral("Beleg-Nummer"), ed_ZielBelegNr);
    Filterfeld(QStringLiteral("Beleg-Position"), ed_ZielBelegPos);
    Filterfeld(QStringLiteral("Beschreibung"), ed_Beschreibung);
    Filterfeld(QStringLiteral("Anzahl"), se_Anzahl);
    Zuruecksetzen_Anbieten();

    // the side bar follows the current case
    qvFormData_ESB = new TqvFormData(this);
    qvFormData_ESB->setObjectName(QStringLiteral("qvFormData_ESB"));
    qvFormData_ESB->DMS_Active = true;
    qvFormData_ESB->DMS_GruppenTyp = gt_Vorgang_Stamm;
    // No archive group is set until a row has been read; 0 is also what _ESB_Werte gives for an
    // empty list.
    qvFormData_ESB->SetDMS_Gruppen_Nr(0);
    // Asks for the current row each time the side bar refreshes, instead of keeping a copy that
    // could go stale. The values start at 0, and _ESB_Werte sets all three in any case.
    qvFormData_ESB->OnESBAktualisieren = [this](TqvFormData* d) {
        int gruppe = 0, vorgang = 0;
        QString text;
        _ESB_Werte(gruppe, vorgang, text);
        d->SetDMS_Gruppen_Nr(gruppe);
        d->SetDMS_Vorgang_Nr(vorgang);
        d->DMS_Gruppen_Text = text;
    };
    qvFormData_ESB->OnGetIndexDataForDMS = [this](TqvFormData*, QString& k, QString& b, QString& n) {
        _DMS_Indexdaten(k, b, n);
    };
    qvFormData_ESB->OnGetIndexDataForScanSnap = [this](TqvFormData*) { _Scan_Indexdaten(); };
    // Fires whenever the current row changes. It is connected after qvFormData_ESB and its
    // callbacks are set up, as it uses them at once.
    qry_Liste->afterScroll = [this](mv::db::DataSet&) { qvFormData_ESB->ESB_Aktualisieren(1); };

    btn_Uebernahme = mv::vcl::button(static_cast<QWidget*>(ip_Fuss), QStringLiteral("btn_Uebernahme"), QStringLiteral("Übernahme"));
    // Position 0 puts the button in front of those the base has already placed in the row.
    Knopfleiste()->insertWidget(0, btn_Uebernahme);
    connect(btn_Uebernahme, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { _Uebernahme(); }); });
}

// Not a plain read: the number lists and partner numbers are tidied and written back into their
// fields first, so the user sees the very values that are searched for.
TVorgangFilter TFDMS_VorgangStamm::Filter()
{
    ed_VorgangNummern->setText(TDMS_Vorgaenge::_Nummern_Liste(ed_VorgangNummern->text()));
    ed_GruppenNummern->setText(TDMS_Vorgaenge::_Nummern_Liste(ed_GruppenNummern->text()));
    ed_KundenNr->setText(ed_KundenNr->text().trimmed());
    ed_LieferNr->setText(ed_LieferNr->text().trimmed());
    TVorgangFilter f;
    // Read from the field again after the tidying above, not from what the user typed.
    f.VorgangNummern = ed_VorgangNummern->text();
    f.GruppenNummern = ed_GruppenNummern->text();
    f.Status = vsNummer(cb_Status);
    f.Typ = vsNummer(cb_Typ);
    f.TypErfassung = vsNummer(cb_TypErfassung);
    f.Erledigt = cbx_Erledigt->isChecked();
    f.Geloescht = cbx_Geloescht->isChecked();
    f.TerminVon = fensterbau::datum(dt_TerminVon);
    f.TerminBis = fensterbau::datum(dt_TerminBis);
    f.ErfassungVon = fensterbau::datum(dt_ErfassungVon);
    f.ErfassungBis = fensterbau::datum(dt_ErfassungBis);
    f.KundenNr = ed_KundenNr->text();
    f.LieferNr = ed_LieferNr->text();
    f.Zustaendig = vsNummer(cb_Zustaendig);
    // The kind is passed as text, which is why _Filter_Setzen also selects it by text.
    f.ZielBelegArt = cb_ZielBelegArt->currentText();
    f.ZielBelegNr = ed_ZielBelegNr->text();
    f.ZielBelegPos = ed_ZielBelegPos->text();
    f.Beschreibung = ed_Beschreibung->text();
    f.Limit = se_Anzahl->value();
    return f;
}

bool TFDMS_VorgangStamm::Abfrage_Bilden(QString& Sql, QVariantMap& Werte)
{
    // The service puts the values to bind into Werte while it builds the statement, so the two
    // belong together and must come from the same call.
    Sql = TDMS_Vorgaenge::_Uebersicht_Sql(Filter(), Werte);
    return true;
}

// Lets a caller open the list for one target document. Only these three filters are set; others
// keep their value and still narrow the result.
void TFDMS_VorgangStamm::_Filter_Setzen(int Art, const QString& BelegNr, bool Erledigt)
{
    // For a list that cannot be edited, setCurrentText selects the entry with this text and leaves
    // the selection alone if there is none.
    cb_ZielBelegArt->setCurrentText(T_dataGlobal::_Vorgang_Belegart(Art));
    ed_ZielBelegNr->setText(BelegNr);
    cbx_Erledigt->setChecked(Erledigt);
    Aktualisieren();
}

// Passing 0 makes the editor create the case while loading. The list is therefore read again
// without asking how the window was closed: the new case exists even if the user did not save.
void TFDMS_VorgangStamm::Satz_Neu()
{
    _DMS_Vorgang_Bearbeiten(0);
    Aktualisieren();
}

void TFDMS_VorgangStamm::Satz_Aendern(const QString& Schluessel)
{
    // With no current row there is no key. Without this check toInt would give 0 and the editor
    // would create a new case instead of changing one.
    if (Schluessel.isEmpty())
        return;
    _DMS_Vorgang_Bearbeiten(Schluessel.toInt());
    Aktualisieren();
}

// Hands the current case over to a target document. The window gets its data from the row before
// it is shown and returns the target in Daten.
void TFDMS_VorgangStamm::_Uebernahme()
{
    const TZeile z = Aktuelle_Zeile();
    if (z.isEmpty())
        return;
    mv::vcl::Form* f = Formularregister().erzeugen(QStringLiteral("TFdms_Vorgang_Uebernahme"), nullptr);
    auto* u = qobject_cast<TFdms_Vorgang_Uebernahme*>(f);
    if (!u)
        return;
    // Two different numbers of the same case are passed: the record number from NUMMER and the
    // case number from VORGANG_ID.
    u->VorgangSatznummer = z.value(QStringLiteral("NUMMER")).toInt();
    u->VorgangId = z.value(QStringLiteral("VORGANG_ID")).toInt();
    u->KundenNr = z.value(QStringLiteral("KUNDENNR")).toString().trimmed();
    u->LieferNr = z.value(QStringLiteral("LIEFERNR")).toInt();
    if (u->showModal() == mv::vcl::mrOk) {
        // The target is stored here only if the window asks for it to be assigned now. Daten
        // belongs to the window, so this has to happen before free.
        if (u->JetztZuordnen && _dataGlobal)
            _dataGlobal->_Vorgang_Ziel_Beleg_Setzen(u->Daten);
        // Only after OK; a cancelled handover leaves the list and its current row alone.
        Aktualisieren();
    }
    u->free();
}

// The outputs are reset first, so an inactive or empty list gives 0, 0 and an empty text, and the
// side bar does not keep the previous case. Case 345 in group 812 gives 812, 345 and "Vorgang:
// 345".
void TFDMS_VorgangStamm::_ESB_Werte(int& Gruppe, int& Vorgang, QString& Text) const
{
    Gruppe = 0;
    Vorgang = 0;
    Text.clear();
    if (!qry_Liste->active() || qry_Liste->isEmpty())
        return;
    Gruppe = qry_Liste->fieldByName(QStringLiteral("DMS_GRUPPE_NR")).asInteger();
    Vorgang = qry_Liste->fieldByName(QStringLiteral("VORGANG_ID")).asInteger();
    Text = QStringLiteral("Vorgang: ") + QString::number(Vorgang);
}

// Builds two parallel lists for filing a document: Bezeichner holds the index names, Namen the
// values of the current case. KeyWords stays empty. Without a row all three are empty.
void TFDMS_VorgangStamm::_DMS_Indexdaten(QString& KeyWords, QString& Bezeichner, QString& Namen) const
{
    KeyWords.clear();
    Bezeichner.clear();
    Namen.clear();
    if (!qry_Liste->active() || qry_Liste->isEmpty())
        return;
    // Nine names, each closed by a semicolon. The order has to match the nine values below, as a
    // name and its value are matched by position alone; add or remove an entry in both.
    Bezeichner = QStringLiteral("VORGANG_ID;VORGANG_TYP_ERFASSUNG_TEXT;VORGANG_TYP;VORGANG_TEXT;VORGANG_ZIEL_BELEG_TEXT;"
                                "VORGANG_ERSTELLT_AM;VORGANG_TYP_ERFASSUNG;KUNDE_SUCHNAME;LIEFERANT_SUCHNAME;");
    const auto feld = [this](const char* name) { return qry_Liste->fieldByName(QLatin1String(name)).asString(); };
    // The index names differ from the column names in places: VORGANG_TYP takes TYP_TEXT and
    // VORGANG_TEXT takes KURZ_TEXT.
    const QStringList werte{feld("VORGANG_ID"),
                            feld("TYP_ERFASSUNG_TEXT"),
                            feld("TYP_TEXT"),
                            feld("KURZ_TEXT"),
                            feld("ZIEL_BELEG_TEXT"),
                            qry_Liste->fieldByName(QStringLiteral("ERSTELLT_AM"))
                                .asDateTime()
                                .toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")),
                            feld("TYP_ERFASSUNG"),
                            feld("KUNDE_SUCHNAME"),
                            feld("LIEFERANT_SUCHNAME")};
    // An empty value still adds its semicolon, so later values keep their place: 345, "Fax",
    // "Anfrage" and no description give "345;Fax;Anfrage;;" and so on.
    for (const QString& w : werte)
        Namen += w + QLatin1Char(';');
}

// Prepares a scan for the current case by handing over its archive group and one index row.
// Returns false without a current case, otherwise the result of the handover.
bool TFDMS_VorgangStamm::_Scan_Indexdaten()
{
    if (!qry_Liste->active() || qry_Liste->isEmpty())
        return false;
    // Only the day is used here, while _DMS_Indexdaten gives the creation time to the second.
    const QString datum =
        qry_Liste->fieldByName(QStringLiteral("ERSTELLT_AM")).asDateTime().toString(QStringLiteral("dd.MM.yyyy"));
    const QString id = qry_Liste->fieldByName(QStringLiteral("VORGANG_ID")).asString();
    const QString text = qry_Liste->fieldByName(QStringLiteral("KURZ_TEXT")).asString();
    TArchivIndexZeile z;
    z.Art = QStringLiteral("K");
    z.Name = QStringLiteral("Vorgang: Datum | ID | Info");
    // The pairs follow the order announced in z.Name: date, number, info.
    z.Paare = {{QStringLiteral("VORGANG_DATUM"), datum}, {QStringLiteral("VORGANG_ID"), id},
               {QStringLiteral("VORGANG_INFO"), text}};
    // The number and the description also form the two labels; case 345 with the text "Muster"
    // gives "Vorgang_345" and "Vorgang Muster".
    return _Archiv_Scan_Uebergabe(qry_Liste->fieldByName(QStringLiteral("DMS_GRUPPE_NR")).asInteger(), datum,
                                  QStringLiteral("Vorgang_") + id, QStringLiteral("Vorgang ") + text, {z});
}
