/*
 * Shows one quality report of QS_MELDUNG on four tabs, lets the user edit and print it, and
 * supplies the archive side bar and the scan index with its data. The constructor builds the
 * controls, binds them to the base's record query and installs the print and side bar handlers;
 * FormCreate then decides which report is loaded. From there on the current row is the shared
 * state: feld reads it, schreiben changes it, and the reference checks use both. Satz_Geladen
 * brings buttons, caption and looked-up names in line with the row after a load.
 */
#include "quality/fenster/fqsbericht.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateTime>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>

#include "admin/texts/dbrichedit.h"
#include "components/infopanel/infopanel.h"
#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/formdata.h"
#include "core/forms/knopfzeile.h"
#include "core/forms/satzoeffnen.h"
#include "core/globals.h"
#include "core/launcher/archivuebergabe.h"
#include "core/launcher/formularstarter.h"
#include "core/data/transaktionswaechter.h"
#include "output/print/druckknopf.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/report/project.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/dbcheckbox.h"
#include "platform/vcl/dbcombobox.h"
#include "platform/vcl/dbdateedit.h"
#include "platform/vcl/dbedit.h"
#include "platform/vcl/dblookupcombobox.h"
#include "platform/vcl/dbnumericedit.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "quality/daten/dataqs.h"
#include "quality/daten/qualitaetstexte.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;

namespace {

// a lookup's answer: a failure shown, then the given value
template <class T>
T gezeigt(const TErgebnis<T>& Ergebnis, const QString& Routine, T Sonst = T())
{
    // Both steps run for each answer. A failed name lookup therefore gives an error display and an
    // empty text, and a failed existence check counts as false. Callers that must tell "failed"
    // from "not there", such as _Auftrag_Pruefen, test the result itself instead of using this
    // helper.
    _Ergebnis_Zeigen(Ergebnis, Routine);
    return Ergebnis.wertOder(std::move(Sonst));
}


// every column the form writes (NUMMER is the key, the audit columns are
// the trigger's)
const char* const kSpalten[] = {
    "TYP_HERKUNFT", "NAME_ERFASSUNG", "NUMMER_LIEFERANT", "NUMMER_KUNDE", "NUMMER_MATERIAL", "NUMMER_ARTIKEL",
    "NUMMER_AUFTRAG", "NUMMER_AUFTRAG_POS", "NUMMER_BESTELLUNG", "NUMMER_BESTELLUNG_POS", "ERLEDIGT",
    "REKLAMATIONSGRUND_NR", "BEANSTANDUNG", "BEANSTANDUNG_NUMMER", "DATUM_EROEFFNUNG", "DATUM_BERICHT", "TEILE_ART",
    "TEILE_NR", "TEILE_BEZEICHNUNG", "MENGE_LIEFERUNG", "MENGE_BEANSTANDUNG", "AENDERUNGSINDEX", "BERICHT_INTERN",
    "A_ANSPRECHPARTNER", "A_NAME_VERANTWORTUNG", "A_TEAM_BEARBEITER", "A_TEAM_LEITER", "B_BESCHREIBUNG",
    "B_FEHLERCHARAKTER", "C_MASSNAHME_SOFORT", "C_GRAD_WIRKUNG", "C_DATUM_EINFUEHRUNG", "D_FEHLERURSACHE",
    "D_BETEILIGUNG", "D_GRAD_BETEILIGUNG", "E_MASSNAHME_GEPLANT", "E_WIRKSAMKEIT", "E_TERMIN_GEPLANT",
    "F_MASSNAHME_UMGESETZT", "F_ERGEBNISKONTROLLE", "F_TERMIN_EINSATZ", "G_WIEDERHOLUNG_VERHINDERN",
    "G_TERMIN_WIEDERHOLUNG", "G_WIRKSAMKEITSPRUEFUNG", "H_WUERDIGUNG", "H_DATUM_ABSCHLUSS", "H_ERSTELLER"};

QFormLayout* formular(QWidget* seite)
{
    // The cast is unchecked and holds only for pages made by seite, which installs a QFormLayout
    // on the widget it returns. Do not pass a widget with another layout.
    return static_cast<QFormLayout*>(seite->layout());
}

} // namespace

// Builds the whole form but reads no data; the queries are opened from FormCreate on. The order
// matters: pc_Seiten must exist before seite adds tabs to it, and qvFormData_ESB must exist before
// the first Satz_Geladen, which uses it without a null check.
TFQS_Bericht::TFQS_Bericht(QWidget* owner) : TFSatzfenster(owner), m_dienst(new T_dataQS(this))
{
    Satz_Einrichten(QStringLiteral("TFQS_Bericht"), QStringLiteral("QS-Bericht"), QStringLiteral("QS_MELDUNG"),
                    QStringLiteral("NUMMER"));
    setCaption(QStringLiteral("QS-Meldebericht"));
    ip_Kopf->SetTitle(QStringLiteral("Qualitätssicherung - Meldebericht"));
    ip_Kopf->SetCaption(
        QStringLiteral("Im Rahmen der Qualitätssicherung werden in Fällen von Beanstandungen Reklamationsdaten in einem "
                       "einheitlichen Format erfasst und mit Lieferanten oder Kunden in Form eines 8D-Reports "
                       "ausgetauscht. Geben Sie in den nachfolgenden Feldern die Daten der Beanstandung an."));
    resize(980, 720);
    qry_Kopf->setObjectName(QStringLiteral("IBDS_QS_Daten"));
    // A newly bound column has to be added to kSpalten as well, or it is not registered for
    // writing. Columns that are only read here, such as DMS_GRUPPE_NR and ERSTELLT_AM, stay out of
    // the list.
    for (const char* s : kSpalten)
        Spalte_Schreiben(QLatin1String(s));

    // The reasons get a transaction of their own, so that gruendeLaden can renew it each time the
    // window is activated without going through the record's query.
    ta_Gruende = fensterbau::transaktion(this, "IBTransReklamationsgrund");
    IBQry_Reklamationsgrund = benannt(new mv::db::Query(this), "IBQry_Reklamationsgrund");
    IBQry_Reklamationsgrund->setTransaction(ta_Gruende);
    IBQry_Reklamationsgrund->setSql(
        QStringLiteral("select r.NUMMER, r.GRUNDNR, r.BEZEICHNUNG from REKLAMATIONSGRUND r order by r.BEZEICHNUNG"));

    lbl_Status = benannt(new QLabel(this), "lbl_Status");
    lbl_Status->setAutoFillBackground(true);
    lbl_Status->setMargin(4);
    pc_Seiten = benannt(new QTabWidget(pnl_Felder), "pc_Seiten");
    // Relies on the record base having given pnl_Felder a QFormLayout; the cast does not check it.
    auto* form = static_cast<QFormLayout*>(pnl_Felder->layout());
    form->addRow(lbl_Status);
    form->addRow(pc_Seiten);

    // --- page 1: reference data, responsibility, contacts ---
    QWidget* s1 = seite(QStringLiteral("Referenzdaten\r\nZuständigkeit\r\nAnsprechpartner"), "ts_Referenzdaten");
    eingabe(s1, QStringLiteral("Beanstandung - Nummer"), "BEANSTANDUNG_NUMMER");
    cb_TYP_HERKUNFT = benannt(new mv::vcl::DBComboBox(s1), "cb_TYP_HERKUNFT");
    // Each item is the shown text, a tab and the code kept in the row. The codes K and L are
    // compared again in the Ablage handler below, so a changed code has to be changed there too.
    cb_TYP_HERKUNFT->setItems({QStringLiteral("Bericht vom Kunde\tK"), QStringLiteral("Bericht an Lieferant\tL"),
                               QStringLiteral("Interner Bericht\tI")});
    cb_TYP_HERKUNFT->bind(ds_Kopf, QStringLiteral("TYP_HERKUNFT"));
    formular(s1)->addRow(QStringLiteral("Berichtsart"), cb_TYP_HERKUNFT);
    // Only the opening date shows a time of day as well; the other date fields keep the control's
    // own format.
    datum(s1, QStringLiteral("Eröffnung"), "DATUM_EROEFFNUNG")->setDisplayFormat(QStringLiteral("dd.MM.yyyy hh:mm"));
    eingabe(s1, QStringLiteral("Erfasser"), "NAME_ERFASSUNG");
    text(s1, QStringLiteral("Beanstandung / Beschreibung"), "BEANSTANDUNG");
    cb_REKLAMATIONSGRUND_NR = benannt(new mv::vcl::DBLookupComboBox(s1), "cb_REKLAMATIONSGRUND_NR");
    auto* gruende = benannt(new mv::db::DataSource(this), "ds_Reklamationsgrund");
    gruende->setDataSet(IBQry_Reklamationsgrund);
    cb_REKLAMATIONSGRUND_NR->setListSource(gruende);
    // the reports store the reason's GRUNDNR
    cb_REKLAMATIONSGRUND_NR->setKeyField(QStringLiteral("GRUNDNR"));
    cb_REKLAMATIONSGRUND_NR->setListField(QStringLiteral("BEZEICHNUNG"));
    cb_REKLAMATIONSGRUND_NR->bind(ds_Kopf, QStringLiteral("REKLAMATIONSGRUND_NR"));
    auto* grund = new QHBoxLayout;
    grund->addWidget(cb_REKLAMATIONSGRUND_NR, 1);
    btn_GrundZuruecksetzen = fensterbau::knopfInZeile(s1, grund, "btn_GrundZuruecksetzen", QStringLiteral("X"),
                                                      QStringLiteral("Auswahl / Eingabe zurücksetzen"));
    btn_Reklamationsgruende = fensterbau::knopfInZeile(s1, grund, "btn_Reklamationsgruende", QStringLiteral("..."),
                                                       QStringLiteral("In Reklamationsgründe wechseln"));
    formular(s1)->addRow(QStringLiteral("Kategorie der Beanstandung"), grund);
    // An invalid QVariant empties the column. As the write goes through schreiben, the button has
    // no effect without a report or on a locked one.
    connect(btn_GrundZuruecksetzen, &QPushButton::clicked, this,
            [this] { mv::vcl::guarded([this] { schreiben(QStringLiteral("REKLAMATIONSGRUND_NR"), QVariant()); }); });
    // Reasons entered in that window show up in the drop-down on return, because doActivate loads
    // the list again.
    connect(btn_Reklamationsgruende, &QPushButton::clicked, this,
            [] { mv::vcl::guarded([] { _Formular_Oeffnen(QStringLiteral("TFReklGrund")); }); });
    text(s1, QStringLiteral("Ansprechpartner / externer Kontakt"), "A_ANSPRECHPARTNER");
    text(s1, QStringLiteral("Team-Leitung"), "A_TEAM_LEITER");
    eingabe(s1, QStringLiteral("Verantwortlicher Mitarbeiter"), "A_NAME_VERANTWORTUNG");
    text(s1, QStringLiteral("Team"), "A_TEAM_BEARBEITER");

    // --- page 2: complaint, fault, cause, source ---
    QWidget* s2 = seite(QStringLiteral("Beanstandung\r\nFehlerbeschreibung\r\nUrsache\r\nFehlerquelle"), "ts_Beanstandung");
    text(s2, QStringLiteral("Fehlercharakter (Werkssicht)"), "B_FEHLERCHARAKTER");
    text(s2, QStringLiteral("Problembeschreibung (Kundensicht)"), "B_BESCHREIBUNG");
    text(s2, QStringLiteral("Fehlerursache"), "D_FEHLERURSACHE");
    ed_D_GRAD_BETEILIGUNG = benannt(new mv::vcl::DBNumericEdit(s2), "ed_D_GRAD_BETEILIGUNG");
    ed_D_GRAD_BETEILIGUNG->setDecimals(0);
    ed_D_GRAD_BETEILIGUNG->bind(ds_Kopf, QStringLiteral("D_GRAD_BETEILIGUNG"));
    formular(s2)->addRow(QStringLiteral("Effektivität: Wirkung"), ed_D_GRAD_BETEILIGUNG);
    text(s2, QStringLiteral("Beteiligung"), "D_BETEILIGUNG");
    text(s2, QStringLiteral("Teilebezeichnung"), "TEILE_BEZEICHNUNG");
    auto* teil = new QHBoxLayout;
    mv::vcl::DBEdit* teileNr = fensterbau::dbFeld(s2, "ed_TEILE_NR", ds_Kopf, "TEILE_NR");
    teil->addWidget(teileNr, 1);
    cb_TEILE_ART = benannt(new mv::vcl::DBComboBox(s2), "cb_TEILE_ART");
    cb_TEILE_ART->setItems({QStringLiteral("Artikel\tA"), QStringLiteral("Material\tM")});
    cb_TEILE_ART->bind(ds_Kopf, QStringLiteral("TEILE_ART"));
    teil->addWidget(cb_TEILE_ART);
    formular(s2)->addRow(QStringLiteral("Teilenummer"), teil);
    eingabe(s2, QStringLiteral("Zeichnungsnummer / Index"), "AENDERUNGSINDEX");
    eingabe(s2, QStringLiteral("Gelieferte Menge"), "MENGE_LIEFERUNG");
    eingabe(s2, QStringLiteral("Beanstandete Menge"), "MENGE_BEANSTANDUNG");

    // the references: number, name or description, jump into the master
    const auto referenz = [this, s2](const QString& titel, const char* spalte, QLineEdit** name, const char* namensfeld,
                                     std::function<void()> pruefen) {
        // Builds one reference row. With a name pointer it adds a read-only field for the
        // looked-up name; purchase and customer order pass nullptr and put a position field there
        // instead. The row is returned so that the caller can append the position and the jump
        // button.
        auto* z = new QHBoxLayout;
        mv::vcl::DBEdit* nr = fensterbau::dbFeld(s2, (QByteArray("ed_") + spalte).constData(), ds_Kopf, spalte);
        nr->setMaximumWidth(120);
        z->addWidget(nr);
        if (name) {
            *name = benannt(new QLineEdit(s2), namensfeld);
            (*name)->setReadOnly(true);
            z->addWidget(*name, 1);
        }
        // The check is captured by copy because it is called long after this helper has returned.
        // It runs on Return only; leaving the field by other means does not start it.
        connect(nr, &QLineEdit::returnPressed, this, [pruefen] { mv::vcl::guarded(pruefen); });
        formular(s2)->addRow(titel, z);
        return z;
    };
    QHBoxLayout* z = referenz(QStringLiteral("Lieferant"), "NUMMER_LIEFERANT", &ed_Lieferantenname, "ed_Lieferantenname",
                              [this] { _Lieferant_Pruefen(); });
    btn_Lieferantenstamm = sprung(s2, "btn_Lieferantenstamm", QStringLiteral("In Lieferantenstamm wechseln"),
                                  QStringLiteral("TFLieferst"), "NUMMER_LIEFERANT", true);
    z->addWidget(btn_Lieferantenstamm);
    // The argument true makes Return on the material number also take the material over as the
    // complained part; the article row below does the same.
    z = referenz(QStringLiteral("Material"), "NUMMER_MATERIAL", &ed_Materialbezeichnung, "ed_Materialbezeichnung",
                 [this] { _Material_Pruefen(true); });
    btn_Materialstamm = sprung(s2, "btn_Materialstamm", QStringLiteral("In Materialstamm wechseln"),
                               QStringLiteral("TFMatstamm"), "NUMMER_MATERIAL", false);
    z->addWidget(btn_Materialstamm);
    z = referenz(QStringLiteral("Bestellung"), "NUMMER_BESTELLUNG", nullptr, nullptr, [this] { _Bestellung_Pruefen(); });
    mv::vcl::DBEdit* bestPos = fensterbau::dbFeld(s2, "ed_NUMMER_BESTELLUNG_POS", ds_Kopf, "NUMMER_BESTELLUNG_POS");
    bestPos->setMaximumWidth(60);
    // Return in the position field runs the same check as the purchase number. The lookup takes
    // the number alone, so the position itself is not verified.
    connect(bestPos, &QLineEdit::returnPressed, this, [this] { mv::vcl::guarded([this] { _Bestellung_Pruefen(); }); });
    z->addWidget(bestPos);
    btn_Bestellung = sprung(s2, "btn_Bestellung", QStringLiteral("In Bestellungen wechseln"), QStringLiteral("TFBestell"),
                            "NUMMER_BESTELLUNG", false);
    z->addWidget(btn_Bestellung);
    z->addStretch(1);
    z = referenz(QStringLiteral("Kunde"), "NUMMER_KUNDE", &ed_Kundenname, "ed_Kundenname", [this] { _Kunde_Pruefen(); });
    btn_Kundenstamm = sprung(s2, "btn_Kundenstamm", QStringLiteral("In Kundenstamm wechseln"), QStringLiteral("TFKunden"),
                             "NUMMER_KUNDE", true);
    z->addWidget(btn_Kundenstamm);
    z = referenz(QStringLiteral("Artikel"), "NUMMER_ARTIKEL", &ed_Artikelbezeichnung, "ed_Artikelbezeichnung",
                 [this] { _Artikel_Pruefen(true); });
    btn_Artikelstamm = sprung(s2, "btn_Artikelstamm", QStringLiteral("In Artikelstamm wechseln"),
                              QStringLiteral("TFArtikel"), "NUMMER_ARTIKEL", false);
    z->addWidget(btn_Artikelstamm);
    z = referenz(QStringLiteral("Auftrag"), "NUMMER_AUFTRAG", nullptr, nullptr, [this] { _Auftrag_Pruefen(); });
    mv::vcl::DBEdit* aufPos = fensterbau::dbFeld(s2, "ed_NUMMER_AUFTRAG_POS", ds_Kopf, "NUMMER_AUFTRAG_POS");
    aufPos->setMaximumWidth(60);
    z->addWidget(aufPos);
    btn_Auftrag = sprung(s2, "btn_Auftrag", QStringLiteral("In Auftrag wechseln"), QStringLiteral("TFAuftrag"),
                         "NUMMER_AUFTRAG", false);
    z->addWidget(btn_Auftrag);
    z->addStretch(1);

    // --- page 3: measures ---
    QWidget* s3 = seite(QStringLiteral("Sofortmaßnahmen\r\nMaßnahmen zur \r\nFehlerentdeckung\r\nund Fehlervermeidung"),
                        "ts_Massnahmen");
    text(s3, QStringLiteral("Sofortmaßnahmen"), "C_MASSNAHME_SOFORT");
    ed_C_GRAD_WIRKUNG = benannt(new mv::vcl::DBNumericEdit(s3), "ed_C_GRAD_WIRKUNG");
    ed_C_GRAD_WIRKUNG->setDecimals(0);
    ed_C_GRAD_WIRKUNG->bind(ds_Kopf, QStringLiteral("C_GRAD_WIRKUNG"));
    formular(s3)->addRow(QStringLiteral("Effektivität: Wirkung"), ed_C_GRAD_WIRKUNG);
    datum(s3, QStringLiteral("Einführungsdatum"), "C_DATUM_EINFUEHRUNG");
    text(s3, QStringLiteral("Geplante Abstellmaßnahmen"), "E_MASSNAHME_GEPLANT");
    datum(s3, QStringLiteral("Plandatum"), "E_TERMIN_GEPLANT");
    text(s3, QStringLiteral("Wirksamkeitsprüfung"), "E_WIRKSAMKEIT");
    text(s3, QStringLiteral("Eingeführte Maßnahmen"), "F_MASSNAHME_UMGESETZT");
    datum(s3, QStringLiteral("Einführungsdatum"), "F_TERMIN_EINSATZ");
    text(s3, QStringLiteral("Ergebniskontrolle"), "F_ERGEBNISKONTROLLE");
    text(s3, QStringLiteral("Fehlerwiederholung verhindern"), "G_WIEDERHOLUNG_VERHINDERN");
    datum(s3, QStringLiteral("Einführungsdatum"), "G_TERMIN_WIEDERHOLUNG");
    text(s3, QStringLiteral("Wirksamkeitsprüfung"), "G_WIRKSAMKEITSPRUEFUNG");

    // --- page 4: internal note, closing ---
    QWidget* s4 = seite(QStringLiteral("Interner Vermerk\r\nAbschluss"), "ts_Abschluss");
    text(s4, QStringLiteral("Teamerfolg gewürdigt"), "H_WUERDIGUNG");
    auto* abschluss = new QHBoxLayout;
    dt_H_DATUM_ABSCHLUSS = benannt(new mv::vcl::DBDateEdit(s4), "dt_H_DATUM_ABSCHLUSS");
    dt_H_DATUM_ABSCHLUSS->bind(ds_Kopf, QStringLiteral("H_DATUM_ABSCHLUSS"));
    abschluss->addWidget(dt_H_DATUM_ABSCHLUSS);
    cb_ERLEDIGT = fensterbau::haken(s4, "cb_ERLEDIGT", QStringLiteral("Erledigt"), ds_Kopf, "ERLEDIGT");
    abschluss->addWidget(cb_ERLEDIGT);
    abschluss->addStretch(1);
    formular(s4)->addRow(QStringLiteral("Abschlussdatum"), abschluss);
    // a closing date picked from the calendar marks the report done
    if (QCalendarWidget* k = dt_H_DATUM_ABSCHLUSS->calendarWidget())
        connect(k, &QCalendarWidget::clicked, this, [this](const QDate&) {
            // Only a click in the calendar gets here; a date typed into the field leaves the
            // "Erledigt" mark as it is. Going through schreiben keeps a locked report unchanged.
            mv::vcl::guarded([this] { schreiben(QStringLiteral("ERLEDIGT"), QStringLiteral("J")); });
        });
    text(s4, QStringLiteral("Ersteller"), "H_ERSTELLER");
    text(s4, QStringLiteral("Interne Vermerke / Zwischenbericht / Abschlussbericht"), "BERICHT_INTERN");

    // printing: saved first, the 8D report
    btn_Drucken = mv::vcl::button(this, QStringLiteral("btn_Drucken"), QStringLiteral("Drucken"));
    // beside "Schließen" in the record base's button row
    QLayout* haupt = layout();
    // Expects the button row to be the last item of the main layout. If that item is no
    // QHBoxLayout, the cast gives null and the print button is left outside the layout.
    if (auto* zeile = qobject_cast<QHBoxLayout*>(haupt->itemAt(haupt->count() - 1)->layout()))
        zeile->insertWidget(zeile->indexOf(btn_Schliessen), btn_Drucken);
    btn_Abbrechen->hide();
    m_druck = new TDruckknopf(this);
    connect(btn_Drucken, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Drucken(); }); });
    // The print handlers read the row when they are called, not when they are installed, so they
    // describe the report that is loaded at that moment. Returning false tells the print button
    // that there is nothing to print.
    m_druck->Lauf = [this](TDruckLauf& l) {
        if (Nummer() <= 0)
            return false;
        l.Berichte = {QStringLiteral("AchtDReport;1")};
        l.Formular = QStringLiteral("TFQS_Bericht");
        l.SatzID = QString::number(Nummer());
        l.ExportAnhang = l.SatzID;
        l.KundenNummer = -1;
        l.BereichName = QStringLiteral("QS-Bericht");
        // Joins the complaint number and the record number: complaint R-17 in record 42 becomes
        // "R-17(42)".
        l.BereichNummer = feld("BEANSTANDUNG_NUMMER") + QStringLiteral("(") + l.SatzID + QStringLiteral(")");
        return true;
    };
    m_druck->Vorbereiten = [this](mv::report::Project& p, TRaveReportSettingsObject*) {
        // The record number is the only thing handed to the report project, in text form; unsaved
        // input in the form is not passed along, which is why Drucken saves first.
        p.setParameter(QStringLiteral("SatzNummer"), QString::number(Nummer()));
    };
    m_druck->Ablage = [this](const QString& format) {
        // The origin decides which partner the archive entry names: K gives customer and customer
        // order, L gives supplier and purchase order. Any other value, an empty one included, is
        // filed as an internal report without either.
        const QString herkunft = feld("TYP_HERKUNFT");
        const bool k = herkunft == QLatin1String("K"), l = herkunft == QLatin1String("L");
        const QString art = k ? QStringLiteral("Bericht vom Kunde")
                          : l ? QStringLiteral("Bericht an Lieferant")
                              : QStringLiteral("Interner Bericht");
        TDruckAblage a;
        a.Ablegen = true;
        a.Satz = QString::number(Nummer());
        // A report without an archive group is filed with -1. The null test is needed because feld
        // would turn null into an empty text, whose toInt gives 0.
        a.Gruppe = qry_Kopf->fieldByName(QStringLiteral("DMS_GRUPPE_NR")).isNull()
                       ? -1
                       : qry_Kopf->fieldByName(QStringLiteral("DMS_GRUPPE_NR")).asInteger();
        // Field names and values below are two lists of fifteen entries in the same order, so an
        // added name needs its value at the same place. For an internal report the two partner
        // names are empty but their semicolons stay, giving "REKLAMATIONSGRUND;;;TEILE_NUMMER",
        // and the values are empty at the same two places.
        a.Felder = QStringLiteral("BEANSTANDUNG_NUMMER;BERICHT_TYP;BERICHT_ART;ERFASSER;DATUM_ERÖFFNUNG;DATUM_BERICHT;"
                                  "REKLAMATIONSGRUND;")
                   + (k ? QStringLiteral("KUNDEN_NUMMER") : l ? QStringLiteral("LIEFERANTEN_NUMMER") : QString())
                   + QStringLiteral(";")
                   + (k ? QStringLiteral("AUFTRAG_NUMMER") : l ? QStringLiteral("BESTELL_NUMMER") : QString())
                   + QStringLiteral(";TEILE_NUMMER;ZEICHNUNGSNUMMER;ÄNDERUNGSINDEX;INDEX;ABSCHLUSS_DATUM;AUSGABE_FORMAT");
        // The row has a single index column; its value fills drawing number, change index and
        // index alike.
        const QString index = feld("AENDERUNGSINDEX");
        // The complaint reason is taken from the drop-down's visible text, because the row itself
        // holds only the reason's GRUNDNR.
        a.Werte = QStringList{feld("BEANSTANDUNG_NUMMER"),
                              herkunft,
                              art,
                              feld("NAME_ERFASSUNG"),
                              feld("DATUM_EROEFFNUNG"),
                              feld("DATUM_BERICHT"),
                              cb_REKLAMATIONSGRUND_NR->currentText(),
                              k ? feld("NUMMER_KUNDE") : l ? feld("NUMMER_LIEFERANT") : QString(),
                              k ? feld("NUMMER_AUFTRAG") : l ? feld("NUMMER_BESTELLUNG") : QString(),
                              feld("TEILE_NR"),
                              index,
                              index,
                              index,
                              feld("H_DATUM_ABSCHLUSS"),
                              format}
                      .join(QLatin1Char(';'));
        return a;
    };

    // the side bar: the report's archive group and the scan companion's index data
    qvFormData_ESB = new TqvFormData(this);
    qvFormData_ESB->setObjectName(QStringLiteral("qvFormData_ESB"));
    qvFormData_ESB->DMS_GruppenTyp = gt_QSBericht;
    qvFormData_ESB->DMS_Active = true;
    qvFormData_ESB->Wiedervorlage_Active = true;
    qvFormData_ESB->ESB_Timer_Aktualisieren_Interval = 300;
    // Runs when the side bar refreshes, for instance after ESB_Aktualisieren in Satz_Geladen.
    // Without a report it sets group 0 and an empty text, so the group of an earlier report does
    // not stay behind. Complaint R-17 in record 42 gives "QS-Bericht: R-17 - (42)".
    qvFormData_ESB->OnESBAktualisieren = [this](TqvFormData* d) {
        const bool da = Nummer() > 0;
        d->SetDMS_Gruppen_Nr(da ? feld("DMS_GRUPPE_NR").toInt() : 0);
        d->SetDMS_Vorgang_Nr(-1);
        d->DMS_Gruppen_Text = da ? QStringLiteral("QS-Bericht: ") + feld("BEANSTANDUNG_NUMMER").trimmed()
                                       + QStringLiteral(" - (") + QString::number(Nummer()) + QLatin1Char(')')
                                 : QString();
    };
    qvFormData_ESB->OnGetIndexDataForScanSnap = [this](TqvFormData*) { mv::vcl::guarded([this] { _Scan_Indexdaten(); }); };
}

TFQS_Bericht::~TFQS_Bericht() = default;

// Collects the report's key data as index rows for the scan companion and returns what the
// hand-over reports, or false when no report is loaded. Customer and supplier names come from the
// read-only fields, so they are the names last looked up by Satz_Geladen or by the reference
// checks.
bool TFQS_Bericht::_Scan_Indexdaten()
{
    if (Nummer() <= 0)
        return false;
    // An empty date becomes an empty text instead of an invalid date; 5 March 2024 becomes
    // "05.03.2024".
    const auto datum = [this](const char* n) {
        const QDateTime d = qry_Kopf->fieldByName(QLatin1String(n)).asDateTime();
        return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
    };
    const QString id = feld("BEANSTANDUNG_NUMMER").trimmed();
    const auto kopf = [](const QString& Name, const QList<QPair<QString, QString>>& Paare) {
        TArchivIndexZeile z;
        z.Art = QStringLiteral("K");
        z.Name = Name;
        z.Paare = Paare;
        return z;
    };
    // The set of rows is the same for every report. A reference that is not filled in still gets
    // its row, with an empty value, since feld returns an empty text for null.
    const QList<TArchivIndexZeile> zeilen{
        kopf(QStringLiteral("QS-Bericht: Datum | ID | Info"),
             {{QStringLiteral("QS-BERICHT_NUMMER"), id},
              {QStringLiteral("QS-BERICHT_DATUM"), datum("DATUM_EROEFFNUNG")},
              {QStringLiteral("QS-BERICHT_DATUM"), datum("ERSTELLT_AM")}}),
        kopf(QStringLiteral("Kundendaten: Nummer | Name | Bezeichnung"),
             {{QStringLiteral("KUNDE_NAME"), ed_Kundenname->text()}, {QStringLiteral("KUNDE_NUMMER"), feld("NUMMER_KUNDE")}}),
        kopf(QStringLiteral("Lieferantendaten: Name | Bezeichnung"),
             {{QStringLiteral("LIEFERANT_NAME"), ed_Lieferantenname->text()},
              {QStringLiteral("LIEFERANT_NUMMER"), feld("NUMMER_LIEFERANT")}}),
        kopf(QStringLiteral("Materialdaten: Material-Nr."), {{QStringLiteral("MATERIAL_NUMMER"), feld("NUMMER_MATERIAL")}}),
        kopf(QStringLiteral("Artikeldaten: Artikel-Nr."), {{QStringLiteral("ARTIKEL_NUMMER"), feld("NUMMER_ARTIKEL")}}),
        kopf(QStringLiteral("Auftragsdaten: Auftrag-Nr."), {{QStringLiteral("AUFTRAG_NUMMER"), feld("NUMMER_AUFTRAG")}}),
        kopf(QStringLiteral("Bestelldaten: Bestell-Nr."),
             {{QStringLiteral("BESTELLUNG_NUMMER"), feld("NUMMER_BESTELLUNG")}}),
        kopf(QStringLiteral("Teiledaten: Teile-Nr."), {{QStringLiteral("TEILE_NUMMER"), feld("TEILE_NR")}})};
    // A missing archive group arrives here as 0, because toInt of an empty text is 0.
    return _Archiv_Scan_Uebergabe(feld("DMS_GRUPPE_NR").toInt(), datum("ERSTELLT_AM"), QStringLiteral("QS-Bericht_") + id,
                                  QStringLiteral("QS-Bericht ") + id, zeilen);
}

// Adds a scrollable tab and returns the inner widget, not the scroll area: controls have to be
// created on the inner one to scroll along. The given name goes to the scroll area; the inner
// widget gets it with a suffix, such as "ts_Abschluss_Inhalt".
QWidget* TFQS_Bericht::seite(const QString& Titel, const char* Name)
{
    auto* rollen = new QScrollArea(pc_Seiten);
    rollen->setObjectName(QLatin1String(Name));
    rollen->setWidgetResizable(true);
    auto* innen = new QWidget(rollen);
    innen->setObjectName(QLatin1String(Name) + QStringLiteral("_Inhalt"));
    // Constructed with the widget as parent, the layout installs itself there and is owned by it.
    // The helper formular depends on this one being present.
    new QFormLayout(innen);
    rollen->setWidget(innen);
    pc_Seiten->addTab(rollen, Titel);
    return innen;
}

// Adds a bound multi-line field with a button that opens the text editor for the same column. The
// object name "re_" plus column is what Textfeld searches for, so the two must keep the same
// prefix.
TDBRichEdit* TFQS_Bericht::text(QWidget* Seite, const QString& Titel, const char* Feld)
{
    auto* z = new QHBoxLayout;
    auto* e = benannt(new TDBRichEdit(Seite), (QByteArray("re_") + Feld).constData());
    // The entry makes Pruefen check this field and name it by its title. A text control created
    // without such an entry is not checked.
    m_titel << qMakePair(static_cast<QWidget*>(e), Titel);
    e->setMinimumHeight(60);
    e->setMaximumHeight(90);
    e->setFont(QFont(QStringLiteral("Arial"), 10));
    e->bind(ds_Kopf, QLatin1String(Feld));
    z->addWidget(e, 1);
    auto* b = fensterbau::knopfInZeile(Seite, z, (QByteArray("btn_Editor_") + Feld).constData(), QStringLiteral("..."),
                                       QStringLiteral("Text im Editor bearbeiten"));
    // This local hides the method feld inside the two lambdas below; there the name stands for the
    // column, captured by value for later clicks.
    const QString feld = QLatin1String(Feld);
    connect(b, &QPushButton::clicked, this, [this, Titel, feld] {
        mv::vcl::guarded([this, Titel, feld] {
            // The button can be clicked at any time, so the editor is opened only while there is a
            // row whose column it can edit.
            if (Nummer() <= 0)
                return;
            QString t;
            _Text_Bearbeiten(this, Titel, Titel, QString(), nullptr, 1, qry_Kopf, feld, t);
        });
    });
    formular(Seite)->addRow(Titel, z);
    return e;
}

// Single-line counterpart of text: a bound edit named "ed_" plus column, which Eingabe finds
// again, and an entry in m_titel for Pruefen.
mv::vcl::DBEdit* TFQS_Bericht::eingabe(QWidget* Seite, const QString& Titel, const char* Feld)
{
    mv::vcl::DBEdit* e = fensterbau::dbFeld(Seite, (QByteArray("ed_") + Feld).constData(), ds_Kopf, Feld);
    formular(Seite)->addRow(Titel, e);
    m_titel << qMakePair(static_cast<QWidget*>(e), Titel);
    return e;
}

// Looks through the registered text fields for characters that cannot be stored and returns false
// if there are some. All fields are gone through before the message appears, so the user sees
// every affected field at once, one line each with title and characters.
bool TFQS_Bericht::Pruefen()
{
    QStringList fehler;
    // std::as_const keeps the range loop from detaching the shared list, which would copy it. The
    // name feld is the widget here and hides the method.
    for (const auto& [feld, titel] : std::as_const(m_titel)) {
        QString inhalt;
        // The two control types need different calls for their content. For rich text the plain
        // text is taken, so formatting does not count as content.
        if (auto* t = qobject_cast<TDBRichEdit*>(feld))
            inhalt = t->toPlainText();
        else if (auto* e = qobject_cast<QLineEdit*>(feld))
            inhalt = e->text();
        const QString zeichen = qs::nichtSpeicherbareZeichen(inhalt);
        if (!zeichen.isEmpty())
            fehler << QStringLiteral("%1: %2").arg(titel, zeichen);
    }
    if (fehler.isEmpty())
        return true;
    mv::vcl::messageDlg(QStringLiteral("Diese Zeichen können nicht gespeichert werden (sie würden zu \"?\"). Bitte "
                                       "ersetzen Sie sie:\r\n")
                            + fehler.join(QStringLiteral("\r\n")),
                        mv::vcl::MsgType::Warning, mv::vcl::mbOK);
    return false;
}

// Date fields get the prefix "dt_" and are not entered in m_titel, as they hold no free text for
// Pruefen to check. The control is returned so that the caller can change its display format.
mv::vcl::DBDateEdit* TFQS_Bericht::datum(QWidget* Seite, const QString& Titel, const char* Feld)
{
    auto* d = benannt(new mv::vcl::DBDateEdit(Seite), (QByteArray("dt_") + Feld).constData());
    d->bind(ds_Kopf, QLatin1String(Feld));
    formular(Seite)->addRow(Titel, d);
    return d;
}

// Creates a button that opens the master window for the number in the given column. The number is
// read at the click, so it follows later changes of the row. NullLeer decides what 0 means: for
// supplier and customer it counts as no reference and the click does nothing, for the other jumps
// "0" is passed on like any number.
QPushButton* TFQS_Bericht::sprung(QWidget* Seite, const char* Name, const QString& Text, const QString& Klasse,
                                  const char* Feld, bool NullLeer)
{
    QPushButton* b = mv::vcl::button(Seite, QLatin1String(Name), QStringLiteral("->"), Text);
    const QString feldName = QLatin1String(Feld);
    connect(b, &QPushButton::clicked, this, [this, Klasse, feldName, NullLeer] {
        mv::vcl::guarded([this, Klasse, feldName, NullLeer] {
            // An inactive or empty query gives an empty number, which ends the click below without
            // opening a window.
            const QString nr = qry_Kopf->active() && !qry_Kopf->isEmpty()
                                   ? qry_Kopf->fieldByName(feldName).asString().trimmed()
                                   : QString();
            if (nr.isEmpty() || (NullLeer && nr == QLatin1String("0")))
                return;
            _Satzfenster_Oeffnen(Klasse, nr, this);
        });
    });
    return b;
}

// Takes the bare column name: "BEANSTANDUNG" finds the control "re_BEANSTANDUNG". The result is
// null for a column without a rich text field, so callers have to test it.
TDBRichEdit* TFQS_Bericht::Textfeld(const QString& Feld) const
{
    return findChild<TDBRichEdit*>(QStringLiteral("re_") + Feld);
}

mv::vcl::DBEdit* TFQS_Bericht::Eingabe(const QString& Feld) const
{
    // The type takes part in the search: ed_Kundenname is a plain QLineEdit and is not found here,
    // while the bound ed_NUMMER_KUNDE is. Null when nothing matches.
    return findChild<mv::vcl::DBEdit*>(QStringLiteral("ed_") + Feld);
}

// --- loading -----------------------------------------------------------------------------------

void TFQS_Bericht::FormCreate()
{
    // The database has to be assigned before gruendeLaden opens the query.
    if (_dataGlobal) {
        _dataGlobal->_Transaktion_DB_Setzen(ta_Gruende);
        _dataGlobal->_Dataset_DB_Setzen(IBQry_Reklamationsgrund);
    }
    gruendeLaden();
    // the number handed as key; the record base loads it only when the
    // report exists
    const QString nummer = _Formularschluessel(this).Schluessel.trimmed();
    bool ok = false;
    // Text that is no number leaves ok false, and 0 or less fails the second test, so the database
    // is asked only for a usable number. A failed lookup is shown by gezeigt and then treated like
    // a missing report.
    const int nr = nummer.toInt(&ok);
    const bool vorhanden = ok && nr > 0 && gezeigt(m_dienst->_QS_Meldung_Vorhanden(nr), QStringLiteral("T_dataQS._QS_Meldung_Vorhanden"));
    // Must come before the base's FormCreate, which would otherwise load by the handed key on its
    // own. The load follows below with the checked number, or with an empty key when there is no
    // such report.
    Beim_Erzeugen_Nicht_Laden();
    TFSatzfenster::FormCreate();
    Laden(vorhanden ? QString::number(nr) : QString());
    if (!vorhanden) {
        // no report: an empty form, not a new row
        if (qry_Kopf->isEditing())
            qry_Kopf->cancel();
        // Called again because cancel may have changed the row state: tabs, print and save now
        // have to be switched off for the empty form.
        Satz_Geladen();
        // Opening the form without a key is a normal case and stays silent; the message appears
        // only when a key was given. The key is shown as it was handed over, even if it was no
        // number.
        if (!nummer.isEmpty())
            mv::vcl::messageDlg(QStringLiteral("Der QS-Bericht ") + nummer + QStringLiteral(" ist nicht (mehr) vorhanden."),
                                mv::vcl::MsgType::Information, mv::vcl::mbOK);
    }
    statusZeigen();
    pc_Seiten->setCurrentIndex(0);
}

// Record number of the loaded report. 0 means there is none, be it that the query is closed or has
// no row; the other methods test for this before they touch the row.
int TFQS_Bericht::Nummer() const
{
    if (!qry_Kopf->active() || qry_Kopf->isEmpty())
        return 0;
    return qry_Kopf->fieldByName(QStringLiteral("NUMMER")).asInteger();
}

QString TFQS_Bericht::feld(const char* Name) const
{
    // No report and a null column both give an empty text, so callers can join, trim or convert
    // the result without a check of their own. An existing but empty column cannot be told from a
    // missing report this way.
    if (Nummer() <= 0)
        return {};
    const mv::db::Field& f = qry_Kopf->fieldByName(QLatin1String(Name));
    return f.isNull() ? QString() : f.asString();
}

// Brings the window in line with the row just loaded. FormCreate also calls it after cancelling,
// and then the tabs and print button are disabled and the name fields emptied. Saving needs both a
// report and an unlocked record, while printing is possible on a locked one too.
void TFQS_Bericht::Satz_Geladen()
{
    const bool da = Nummer() > 0;
    pc_Seiten->setEnabled(da);
    btn_Drucken->setEnabled(da);
    Action_Speichern->setEnabled(da && !Gesperrt());
    setCaption(da ? QStringLiteral("QS-Meldebericht ") + feld("BEANSTANDUNG_NUMMER").trimmed() : QStringLiteral("QS-Meldebericht"));
    // the names and descriptions of the references, without take-over
    ed_Lieferantenname->setText(
        da ? gezeigt(m_dienst->_Get_Lieferantenname(feld("NUMMER_LIEFERANT")), QStringLiteral("T_dataQS._Lieferant_Pruefen")) : QString());
    ed_Kundenname->setText(da ? gezeigt(m_dienst->_Get_Kundenname(feld("NUMMER_KUNDE")), QStringLiteral("T_dataQS._Kunde_Pruefen")) : QString());
    ed_Materialbezeichnung->setText(
        da ? gezeigt(m_dienst->_Get_Materialbezeichnung(feld("NUMMER_MATERIAL")), QStringLiteral("T_dataQS._Get_Materialbezeichnung")) : QString());
    // An empty article number is not looked up at all, the same rule as in _Artikel_Pruefen.
    ed_Artikelbezeichnung->setText(da && !feld("NUMMER_ARTIKEL").isEmpty()
                                       ? gezeigt(m_dienst->_Get_Artikelbezeichnung(feld("NUMMER_ARTIKEL")), QStringLiteral("T_dataQS._Get_Artikelbezeichnung"))
                                       : QString());
    // Done last: the refresh leads to OnESBAktualisieren, which reads group and complaint number
    // from the new row.
    qvFormData_ESB->ESB_Aktualisieren(1);
}

void TFQS_Bericht::statusZeigen()
{
    // Only "J" counts as done. Everything else, including an empty column or no report, is shown
    // as open.
    const bool erledigt = feld("ERLEDIGT") == QLatin1String("J");
    lbl_Status->setText(erledigt ? QStringLiteral("        Erledigt") : QStringLiteral("         Offen"));
    QPalette p = lbl_Status->palette();
    p.setColor(QPalette::Window, erledigt ? QColor(105, 156, 54) : QColor(241, 114, 14));
    p.setColor(QPalette::WindowText, Qt::white);
    lbl_Status->setPalette(p);
}

// Reads the complaint reasons for the drop-down. The query is closed first, then the transaction
// renewed and the query opened in it, so that reasons saved elsewhere since the last load become
// visible. An exception ends here, with a message if _dataGlobal exists; the form can still be
// used, just without a complete list of reasons.
void TFQS_Bericht::gruendeLaden()
{
    try {
        IBQry_Reklamationsgrund->close();
        transaktionErneuern(ta_Gruende);
        IBQry_Reklamationsgrund->open();
        IBQry_Reklamationsgrund->fetchAll();
    } catch (const std::exception& ex) {
        if (_dataGlobal)
            _Fehlermeldung_Query(IBQry_Reklamationsgrund, QStringLiteral("TFQS_Bericht.FormCreate"),
                                              QStringLiteral("Fehler beim Öffnen der Tabelle Reklamationsgründe"), &ex);
    }
}

void TFQS_Bericht::doActivate()
{
    // The reload after this depends on a database being assigned to the transaction, which happens
    // in FormCreate; an activation before that must not try to open the query.
    TFSatzfenster::doActivate();
    // reasons added meanwhile appear
    if (ta_Gruende->defaultDatabase())
        gruendeLaden();
}

void TFQS_Bericht::doDestroy()
{
    // The query is closed before its transaction is ended, and both before the base takes down its
    // own part.
    IBQry_Reklamationsgrund->close();
    fensterbau::abschliessen(ta_Gruende);
    TFSatzfenster::doDestroy();
}

// --- the reference checks ----------------------------------------------------------------------

void TFQS_Bericht::schreiben(const QString& Feld, const QVariant& Wert)
{
    // The one place through which this code sets columns by itself. Without a report or on a
    // locked record the call does nothing and says nothing, so callers need no check of their own.
    if (Nummer() <= 0 || Gesperrt())
        return;
    // The row has to be in edit state before a field is set. In a series of writes, as in
    // _Material_Pruefen, the first call starts the edit and the following ones join it; nothing is
    // posted here.
    if (!qry_Kopf->isEditing())
        qry_Kopf->edit();
    qry_Kopf->fieldByName(Feld).setValue(Wert);
}

void TFQS_Bericht::_Lieferant_Pruefen()
{
    // Refreshes the shown name only. Unlike the checks for material and article, those for
    // supplier and customer write nothing to the row, and an unknown number stays in place.
    ed_Lieferantenname->setText(gezeigt(m_dienst->_Get_Lieferantenname(feld("NUMMER_LIEFERANT")), QStringLiteral("T_dataQS._Lieferant_Pruefen")));
}

void TFQS_Bericht::_Kunde_Pruefen()
{
    ed_Kundenname->setText(gezeigt(m_dienst->_Get_Kundenname(feld("NUMMER_KUNDE")), QStringLiteral("T_dataQS._Kunde_Pruefen")));
}

// Shows the description for the row's material number and, with Uebernehmen, makes this material
// the complained part. Material 4711 described as "Blech" sets TEILE_NR to 4711, TEILE_BEZEICHNUNG
// to "Blech" and TEILE_ART to "M".
void TFQS_Bericht::_Material_Pruefen(bool Uebernehmen)
{
    const QString nr = feld("NUMMER_MATERIAL").trimmed();
    const QString text = gezeigt(m_dienst->_Get_Materialbezeichnung(nr), QStringLiteral("T_dataQS._Get_Materialbezeichnung"));
    ed_Materialbezeichnung->setText(text);
    // An empty description means the number is unknown or the lookup failed; the part entered so
    // far is then kept.
    if (!Uebernehmen || text.isEmpty())
        return;
    schreiben(QStringLiteral("TEILE_NR"), nr);
    schreiben(QStringLiteral("TEILE_BEZEICHNUNG"), text);
    schreiben(QStringLiteral("TEILE_ART"), QStringLiteral("M"));
}

// Article counterpart of _Material_Pruefen. Both write the same three part columns, so the check
// that ran last decides whether the part is an article (A) or a material (M).
void TFQS_Bericht::_Artikel_Pruefen(bool Uebernehmen)
{
    const QString nr = feld("NUMMER_ARTIKEL").trimmed();
    const QString text = nr.isEmpty() ? QString() : gezeigt(m_dienst->_Get_Artikelbezeichnung(nr), QStringLiteral("T_dataQS._Get_Artikelbezeichnung"));
    ed_Artikelbezeichnung->setText(text);
    if (!Uebernehmen || text.isEmpty())
        return;
    // the part keeps the article's whole description
    const TErgebnis<QString> ganz = m_dienst->_Get_Artikelbezeichnung_Ganz(nr);
    // Checked before the first write: if the full description cannot be read, none of the three
    // columns changes and number, text and kind of the part still belong together.
    if (!_Ergebnis_Zeigen(ganz, QStringLiteral("T_dataQS._Get_Artikelbezeichnung")))
        return;
    schreiben(QStringLiteral("TEILE_NR"), nr);
    schreiben(QStringLiteral("TEILE_BEZEICHNUNG"), *ganz);
    schreiben(QStringLiteral("TEILE_ART"), QStringLiteral("A"));
}

void TFQS_Bericht::_Auftrag_Pruefen()
{
    const QString nr = feld("NUMMER_AUFTRAG").trimmed();
    // an order that does not exist is not kept; one that could not be
    // looked up stays as typed
    const TErgebnis<bool> da = m_dienst->_Auftrag_Vorhanden(nr);
    if (!_Ergebnis_Zeigen(da, QStringLiteral("T_dataQS._Auftrag_Pruefen")))
        return;
    // For an existing order the trimmed text is written back as an integer, so " 1024" ends up as
    // 1024. For a missing one the invalid QVariant empties the column.
    schreiben(QStringLiteral("NUMMER_AUFTRAG"), *da ? QVariant(nr.toInt()) : QVariant());
}

// Same rule as for the customer order: a purchase order that does not exist is removed from the
// row, and after a failed lookup the number stays as typed. The position column is not touched in
// either case.
void TFQS_Bericht::_Bestellung_Pruefen()
{
    const QString nr = feld("NUMMER_BESTELLUNG").trimmed();
    const TErgebnis<bool> da = m_dienst->_Bestellung_Vorhanden(nr);
    if (!_Ergebnis_Zeigen(da, QStringLiteral("T_dataQS._Bestellung_Pruefen")))
        return;
    schreiben(QStringLiteral("NUMMER_BESTELLUNG"), *da ? QVariant(nr.toInt()) : QVariant());
}

// --- printing ----------------------------------------------------------------------------------

void TFQS_Bericht::Drucken()
{
    // Without a report there is nothing to save or print, so the call ends before either starts.
    if (Nummer() <= 0)
        return;
    // a control's edit reaches the row when it posts: the row in edit is saved
    if ((qry_Kopf->isEditing() || Geaendert()) && !Speichern())
        return;
    // Reached only when the row had no pending changes or was saved successfully. The print run
    // then calls the handlers set in the constructor, which read the row again.
    m_druck->Drucken();
}
