// The pages of the settings dialog: firm, master data, sales, output and
// administration; purchasing, production, planning and stock; the standard
// texts. Each control is bound to a column of SYSTEM or shows a named
// parameter (seitenbau.h).
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include "admin/lookup/datalookup.h"
#include "admin/settings/formularaufruf.h"
#include "admin/settings/fsystemeinstellung.h"
#include "admin/settings/systemfelder.h"
#include "core/data/dataglobal.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/vcl/dbcheckbox.h"
#include "platform/vcl/dbcombobox.h"
#include "platform/vcl/dblookupcombobox.h"
#include "platform/vcl/dbedit.h"
#include "platform/vcl/form.h"
#include "platform/vcl/messages.h"
#include "platform/win/inifile.h"
#include "core/forms/ergebnisanzeige.h"

using fensterbau::benannt;

namespace {

// Adds a combo that shows the anzeige field of a lookup query and stores the schluessel field of
// the chosen row in the given column of the record.
mv::vcl::DBLookupComboBox* nachschlagen(TSeitenbau& b, const char* name, const QString& beschriftung, const char* spalte,
                                        mv::db::Query* liste, const QString& schluessel, const QString& anzeige,
                                        mv::db::DataSource* system)
{
    auto* c = benannt(new mv::vcl::DBLookupComboBox(b.seite()), name);
    // The list source belongs to the combo and goes with it. The query is only referenced, so
    // several combos can use the same one, as the two product group presets do with
    // IBQry_Look_Warengruppe.
    auto* quelle = new mv::db::DataSource(c);
    quelle->setDataSet(liste);
    c->setListSource(quelle);
    c->setKeyField(schluessel);
    c->setListField(anzeige);
    c->bind(system, QLatin1String(spalte));
    b.form()->addRow(beschriftung, c);
    return c;
}

// a click on one of two option buttons writes "J" or "N" into a column of
// the record (the state is set first, then the handlers, so loading writes
// nothing)
void recordPaar(TSeitenbau& b, TFSystemEinstellung* f, const char* name1, const QString& text1, const char* name2,
                const QString& text2, const QString& wert, const char* spalte, const QString& titel = QString())
{
    if (!titel.isEmpty())
        b.Text(titel);
    const TKnopfPaar paar = knopfPaar(b.seite(), QLatin1String(name1), text1, QLatin1String(name2), text2);
    QRadioButton* r1 = paar.Erster;
    QRadioButton* r2 = paar.Zweiter;
    b.form()->addRow(paar.Box);
    (_Ist_J(wert) ? r1 : r2)->setChecked(true);
    // The handlers run long after this function has returned, so the column name is copied into a
    // string that the closure owns.
    const QString feld = QLatin1String(spalte);
    const auto schreiben = [f, feld](const QString& jn) {
        mv::db::Query* s = f->IBDS_System;
        // Without an open query and a current record there is nothing to write to, so the click
        // only changes the buttons.
        if (!s->active() || s->isEmpty())
            return;
        // A record that is already in editing is left as it is, so changes made through other
        // controls stay part of the same edit.
        if (!s->isEditing())
            s->edit();
        s->fieldByName(feld).setAsString(jn);
    };
    // clicked comes from a user action and not from setChecked, and only the pressed button sends
    // it. With toggled both buttons would report each change. The dialog is the context object, so
    // the connections end with it.
    QObject::connect(r1, &QRadioButton::clicked, f, [schreiben] { schreiben(QStringLiteral("J")); });
    QObject::connect(r2, &QRadioButton::clicked, f, [schreiben] { schreiben(QStringLiteral("N")); });
}

} // namespace

// Creates the pages of the dialog, first the plain group page and then the subject pages. The
// pages use ds_System, the lookup queries and m_parameter, so these must be ready before the call.
void TFSystemEinstellung::seitenAufbauen()
{
    auto* gruppe = neueSeite(QStringLiteral("Gruppenbereich"));
    auto* text = new QLabel(QStringLiteral("Dieses Element hat keinen eigenen Datenbereich.\r\nWählen Sie bitte einen der "
                                           "untergeordneten Datenbereiche."),
                            gruppe);
    text->setObjectName(QStringLiteral("lbl_Gruppenbereich"));
    // The cast is not checked at run time: neueSeite has to return a page whose layout is a
    // QVBoxLayout. TSeitenbau relies on the same layout when it adds its form.
    static_cast<QVBoxLayout*>(gruppe->layout())->addWidget(text);
    static_cast<QVBoxLayout*>(gruppe->layout())->addStretch();
    seitenStammdaten();
    seitenVerkauf();
    seitenEinkaufFertigung();
    seitenLagerUndMehr();
    seitenTexte();
    seitenAdministration();
}

// Each block builds one page with a TSeitenbau of its own on the stack. The builder may end with
// the block, because the controls belong to the page and the stored closures hold pointers to
// controls and copied values, not the builder.
void TFSystemEinstellung::seitenStammdaten()
{
    {
        TSeitenbau b(neueSeite(QStringLiteral("Firmendaten")), ds_System, m_parameter);
        b.Text(QStringLiteral("Adress- und Kontaktdaten des Unternehmen"));
        b.Edit("tName", QStringLiteral("Name"), "NAME");
        b.Edit("tbez", QStringLiteral("Bezeichnung"), "BEZEICHNUNG");
        b.Edit("tStrasse", QStringLiteral("Strasse"), "STRASSE");
        // The doubled "&" shows as a single one. A lone "&" in a row label would be taken as the
        // mark of a shortcut key.
        b.Edit("tPLZ", QStringLiteral("PLZ && Ort"), "PLZORT");
        b.Edit("TTel", QStringLiteral("Telefon"), "TEL");
        b.Edit("tFax", QStringLiteral("Telefax"), "FAX");
        b.Edit("tUstId", QStringLiteral("Ust-ID"), "USTID");
        b.Edit("tEMail", QStringLiteral("E-Mail"), "EMAIL");
        // The column stores the part after the tab, so "Outlook" writes "1". Any value other than
        // 0 or 1 leaves both buttons unchosen.
        b.Optionen("wwRG_DocTyp", QStringLiteral("Welches E-Mail-Programm setzen Sie als Client ein:"), "EMAILPROGRAMM",
                   {QStringLiteral("Outlook Express\t0"), QStringLiteral("Outlook\t1")});
    }
    {
        TSeitenbau b(neueSeite(QStringLiteral("Grunddaten")), ds_System, m_parameter);
        b.Text(QStringLiteral("Einstellung der Grunddaten"));
        nachschlagen(b, "dbl_DefUst", QStringLiteral("Ust-Satz (Vorgabe)"), "DEFUST", IBQry_Look_UstSatz,
                     QStringLiteral("NUMMER"), QStringLiteral("BEZEICHNUNG"), ds_System);
        nachschlagen(b, "dbl_DefSprache", QStringLiteral("Sprache"), "DEFSPRACHE", IBQry_Look_Sprache,
                     QStringLiteral("KENNZEICH"), QStringLiteral("BEZEICHNUG"), ds_System);
        nachschlagen(b, "dbl_DefLand", QStringLiteral("Land"), "DEFLAND", IBQry_Look_Land, QStringLiteral("KENNZEICH"),
                     QStringLiteral("BEZEICHNUNG"), ds_System);
        auto* w = nachschlagen(b, "dbl_DefWaehrung", QStringLiteral("Währung"), "DEFWAEHRUNGNR", IBQry_Look_Waehrung,
                               QStringLiteral("NUMMER"), QStringLiteral("KZ;BEZEICHNUNG"), ds_System);
        w->setListFieldIndex(1);
        b.PHaken("chbx_ExportHistorieSpeichern", QStringLiteral("Datenexport protokollieren"),
                 QStringLiteral("GridExport_Historie_Speichern"));
    }
    {
        TSeitenbau b(neueSeite(QStringLiteral("Reporte")), ds_System, m_parameter);
        // The start state comes from the values held in _dataGlobal, while a click writes to the
        // column of the same name in the record. Without _dataGlobal the text is empty and "Nein"
        // is shown.
        const QString email = _dataGlobal ? _dataGlobal->PRINTDLG_EMAIL_SPEICHERN : QString();
        const QString fax = _dataGlobal ? _dataGlobal->PRINTDLG_FAXNR_SPEICHERN : QString();
        recordPaar(b, this, "rgp_EmailSpeichern_Ja", QStringLiteral("Ja"), "rgp_EmailSpeichern_Nein", QStringLiteral("Nein"),
                   email, "PRINTDLG_EMAIL_SPEICHERN", QStringLiteral(" E-Mailadresse speichern "));
        recordPaar(b, this, "rgp_FaxnrSpeichern_Ja", QStringLiteral("Ja"), "rgp_FaxnrSpeichern_Nein", QStringLiteral("Nein"),
                   fax, "PRINTDLG_FAXNR_SPEICHERN", QStringLiteral("Faxnummer speichern "));
    }
    {
        TSeitenbau b(neueSeite(QStringLiteral("Suche && Filter")), ds_System, m_parameter);
        // The two boxes of this page are stored in different ways: this one edits a column of the
        // record, the next one registers a parameter in m_parameter.
        b.Haken("wwCBox_Joker", QStringLiteral("Ja, als Joker interpretieren!"), "EXCELJOKERBERUECKSICHTIGEN");
        b.PHaken("wCBJokerAutomatisch", QStringLiteral("Joker-Zeichen automatisch verwenden"),
                 QStringLiteral("Filter_Automatisch_mit_Joker"));
    }
    {
        TSeitenbau b(neueSeite(QStringLiteral("Kunden")), ds_System, m_parameter);
        b.Edit("ed_NrKreisVon", QStringLiteral("von"), "NRKREIS_KDNR_VON");
        b.Edit("ed_NrKreisBis", QStringLiteral("bis"), "NRKREIS_KDNR_BIS");
        b.Text(QStringLiteral("Bei fehlender Angabe erfolgt keine Prüfung."));
        // One list serves both blocking parameters, so the same number means the same action in
        // each. If a parameter holds none of 0, 1 or 2, its combo starts without a choice and
        // keeps the stored text.
        const QStringList aktionen{QStringLiteral("Keine Aktion\t0"), QStringLiteral("Hinweismeldung\t1"),
                                   QStringLiteral("Weitere Verarbeitung gesperrt\t2")};
        b.PCombo("cbx_KundeAuftragssperreAktion", QStringLiteral("Auftragssperre"),
                 QStringLiteral("Kunde_Auftragssperre_Aktion"), aktionen);
        b.PCombo("cbx_KundeLiefersperreAktion", QStringLiteral("Liefersperre"), QStringLiteral("Kunde_Liefersperre_Aktion"),
                 aktionen);
    }
    {
        TSeitenbau b(neueSeite(QStringLiteral("Artikel")), ds_System, m_parameter);
        // The lower limit of 0 lets an unset parameter appear as 0. Such a value is not stored but
        // caught by the closure below.
        auto* anzahl = b.PSpin("spe_ArtListe_AnzahlArtikel", QStringLiteral("Anzahl Artikel in der Artikelliste"),
                               QStringLiteral("Artikelliste_Default_Anzahl_Artikel"), 0, 999999);
        // an invalid number is set back to the built-in default before it is written
        m_parameter.last().Wert = [anzahl] {
            // The text is tested separately because a cleared spin box can still report its
            // previous number through value(). With 0 in the box the user sees the message, the
            // box changes to 100 and "100" is returned. Reading this parameter can therefore open
            // a dialog and change the control.
            if (anzahl->text().trimmed().isEmpty() || anzahl->value() < 1) {
                mv::vcl::messageDlg(QStringLiteral("Die Angabe für die Anzahl Artikel in der Artikelliste ist "
                                                   "unzulässig.\r\nEs wird der letzte definierte Standardwert eingesetzt."),
                                    mv::vcl::MsgType::Information, mv::vcl::mbOK);
                anzahl->setValue(100);
            }
            return anzahl->text();
        };
        b.PHaken("cbx_Materialinfo_Anzeigen_Artikel", QStringLiteral("Materialinfo anzeigen"),
                 QStringLiteral("Artikel_Materialinfo_Anzeigen"));
        b.PHaken("cbx_ArtikelLagerteil", QStringLiteral("Artikel ist Lagerteil"), QStringLiteral("Artikel_Lagerteil"));
        // Unlike the parameter boxes above, this one is bound to the record, so its change travels
        // through ds_System and not through m_parameter.
        b.Haken("wwCheckBox_KennzeichenFertigung", QStringLiteral("Kennzeichen Fertigung im Artikelstamm prüfen und steuern"),
                "ARTIKEL_KENNZEICHEN_FERTIGUNG");
        b.Combo("wwDBCBox_Sortierung_Feld", QStringLiteral("Sortierung Artikelliste"), "ARTIKELLISTE_SORTIERFELD",
                {QStringLiteral("Eingabe\t0"), QStringLiteral("Artikelnummer\t1"), QStringLiteral("Artikelbezeichnung\t2")});
        b.Combo("wwDBCBox_Sortierung_Reihenfolge", QStringLiteral("Reihenfolge"), "ARTIKELLISTE_SORTIERRICHTUNG",
                {QStringLiteral("Aufsteigend\t0"), QStringLiteral("Absteigend\t1")});
        b.Edit("edARTIKELPARAMETER1BEZ", QStringLiteral("Parameter 1"), "ARTIKELPARAMETER1BEZ");
        b.Edit("edARTIKELPARAMETER2BEZ", QStringLiteral("Parameter 2"), "ARTIKELPARAMETER2BEZ");
        b.Edit("edARTIKELPARAMETER3BEZ", QStringLiteral("Parameter 3"), "ARTIKELPARAMETER3BEZ");
        b.Edit("DBEdit1", QStringLiteral("Präfix der Artikelnummer"), "ARTIKELNR_PRAEFIX");
        b.Edit("DBEdit2", QStringLiteral("Suffix der Artikelnummer"), "ARTIKELNR_SUFFIX");
        b.Edit("ed3", QStringLiteral("Schrittweite für Stücklistenpositionen"), "STUECKLISTENPOS_SCHRITT");
        nachschlagen(b, "tcWarengruppe_Artikelstamm", QStringLiteral("Vorgabe der Warengruppe bei neuem Artikel"),
                     "VORGABE_ARTIKEL_WARENGRUPPE", IBQry_Look_Warengruppe, QStringLiteral("NUMMER"),
                     QStringLiteral("GRUPPENNAME"), ds_System);
        b.PHaken("chbx_ArtikelWarengruppeAutomatisch", QStringLiteral("Automatik verwenden"),
                 QStringLiteral("Artikel_Warengruppe_Automatisch"));
        // the default tab of the article master
        auto* zeile = new QHBoxLayout;
        // The label, not the combo, holds the name that will be stored, since the combo stays
        // empty until the tabs are loaded. The trailing underscore is needed because register is a
        // reserved word in C++.
        auto* register_ = benannt(new QLabel(QStringLiteral("<Keine Auswahl>"), b.seite()), "lbl_ArtikelRegisterName");
        const QString registerWert = _Gecachter_Parameter(QStringLiteral("Artikel_Pager_Default_Register"));
        if (!registerWert.isEmpty())
            register_->setText(registerWert);
        auto* registerBox = benannt(new QComboBox(b.seite()), "cbx_ArtikelDefaultRegister");
        auto* registerLaden = benannt(new QPushButton(QStringLiteral("Register laden"), b.seite()), "btn_RegisterLaden");
        zeile->addWidget(register_, 1);
        zeile->addWidget(registerBox, 1);
        zeile->addWidget(registerLaden);
        b.form()->addRow(QStringLiteral("Standard-Register im Artikelstamm"), zeile);
        // The tab names are taken from the article form itself, which has to be created for this.
        // That happens only on request, so opening the settings does not build the form for the
        // tab list.
        connect(registerLaden, &QPushButton::clicked, this, [registerBox, register_] {
            mv::vcl::Form* f = _Formular_Erzeugen(QStringLiteral("TFArtikel"), nullptr);
            // If the form cannot be created, the handler stops before clear(), so the combo and
            // the label keep what they show.
            if (!f)
                return;
            registerBox->clear();
            // The object names of the tab pages are listed, not their captions, and it is the
            // object name that gets stored. If the tab widget is not found, the combo stays empty.
            if (auto* tabs = f->findChild<QTabWidget*>(QStringLiteral("aopgr_Artikel")))
                for (int i = 0; i < tabs->count(); ++i)
                    registerBox->addItem(tabs->widget(i)->objectName());
            // The names have been copied into the combo by now, so the form is no longer needed.
            f->free();
            // Selects the tab named by the label. If it is not in the list, findText gives -1 and
            // the combo shows no choice, while the label keeps its text.
            registerBox->setCurrentIndex(registerBox->findText(register_->text()));
        });
        // activated is sent only when the user picks an entry. Filling an empty combo makes its
        // first entry current, so a handler for index changes would overwrite the label with the
        // first tab during loading.
        connect(registerBox, &QComboBox::activated, this,
                [registerBox, register_] { register_->setText(registerBox->currentText()); });
        // The placeholder is a display text and must not be stored. While it is shown, the value
        // read at the start is returned, which is empty if the parameter had no value.
        b.Parameter(QStringLiteral("Artikel_Pager_Default_Register"), QString(), [register_, registerWert] {
            return register_->text() == QLatin1String("<Keine Auswahl>") ? registerWert : register_->text();
        });
        // The combo starts without entries and shows only the stored text. The entries follow
        // below from the sorting combo of the form that uses them, so the list is not kept twice.
        auto* sortierung = b.PComboText("dbc_ArtikelAuftraege_SortierungDef", QStringLiteral("Sortierung Aufträge (Vorgabe)"),
                                        QStringLiteral("Artikel_Auftraege_Sortierung_Default"), {});
        // The form may not be registered in the program. The combo then has no suggestions, but
        // its text can still be edited and stored.
        if (Formularregister().vorhanden(QStringLiteral("TFArtikel_Auftraege"))) {
            // Adding the first entry to an empty combo makes it current and replaces the edit
            // text. The stored text is therefore kept here and put back after the loop, even when
            // it matches none of the entries.
            const QString text = sortierung->currentText();
            if (mv::vcl::Form* f = Formularregister().erzeugen(QStringLiteral("TFArtikel_Auftraege"), nullptr)) {
                if (auto* liste = f->findChild<QComboBox*>(QStringLiteral("cbx_Sortierung")))
                    for (int i = 0; i < liste->count(); ++i)
                        sortierung->addItem(liste->itemText(i));
                f->free();
            }
            sortierung->setCurrentText(text);
        }
        // The parameter stores "asc" or "desc", not the German captions, so the captions can be
        // reworded without touching stored values.
        b.PCombo("dbc_ArtikelAuftraege_SortierrichtungDef", QStringLiteral("Sortierrichtung Aufträge (Vorgabe)"),
                 QStringLiteral("Artikel_Auftraege_Sortierrichtung_Default"),
                 {QStringLiteral("Aufsteigend\tasc"), QStringLiteral("Absteigend\tdesc")});
        auto* kostres = b.PHaken("chbx_Artikel_Fertigung_Update_Kostres",
                                 QStringLiteral("Offene Dispositionsarbeitsgänge mit Programm / Werkzeug ergänzen"),
                                 QStringLiteral("Artikel_Fertigung_Update_KostRes_ProgWerkzeug"));
        auto* nurOhne = b.PHaken("chbx_Artikel_Fertigung_Update_Kostres_Nur_Ohne_ProgWerkzeug",
                                 QStringLiteral("Nur Arbeitsgänge ohne Programm / Werkzeug berücksichtigen"),
                                 QStringLiteral("Artikel_Fertigung_Update_KostRes_Nur_Ohne_ProgWerkzeug"));
        // toggled reports only later changes, so the start state has to be set by hand. Disabling
        // does not affect storage: the second box still yields its "J" or "N" while it is greyed
        // out.
        nurOhne->setEnabled(kostres->isChecked());
        connect(kostres, &QCheckBox::toggled, nurOhne, &QWidget::setEnabled);
        // the cost centre whose operation is set done with program or tool
        auto* kst = new QHBoxLayout;
        // A plain line edit is used because the number belongs to a parameter, not to a column.
        // Its closure is registered by hand further down.
        auto* kstNr = benannt(new QLineEdit(_Gecachter_Parameter(QStringLiteral("Arbeitsgang_Erledigt_mit_Programmwerkzeug")),
                                            b.seite()),
                              "AEdKostenstellennummer");
        auto* f8 = benannt(new QPushButton(QStringLiteral("F8"), b.seite()), "BtKundenNr");
        kst->addWidget(kstNr, 1);
        kst->addWidget(f8);
        b.form()->addRow(QStringLiteral("Kostenstellennummer"), kst);
        connect(f8, &QPushButton::clicked, this, [kstNr] {
            bool ok = false;
            // The list is opened with the number in the field, so the text must be an integer. "
            // 12 " is accepted after trimming; an empty field or "12a" gives the error message and
            // the list stays closed.
            int nummer = kstNr->text().trimmed().toInt(&ok);
            if (!ok) {
                mv::vcl::messageDlg(QStringLiteral("'") + kstNr->text() + QStringLiteral("' ist kein gültiger Integerwert."),
                                    mv::vcl::MsgType::Error, mv::vcl::mbOK);
                return;
            }
            QString name;
            // The field takes over whatever nummer holds after the call, written as a plain
            // number. The name has to be passed along but is not used here.
            _Kostenstellenliste_Oeffnen(nullptr, true, 1, nummer, name);
            kstNr->setText(QString::number(nummer));
        });
        // The "0" is the remark of the parameter, not a default value. The closure returns the
        // text of the field as it stands; the integer test above belongs to the F8 button alone.
        b.Parameter(QStringLiteral("Arbeitsgang_Erledigt_mit_Programmwerkzeug"), QStringLiteral("0"),
                    [kstNr] { return kstNr->text(); });
        b.Text(QStringLiteral("Filter der Artikelliste: Artikel ist"));
        // The test of its own makes the first button the default: anything except the exact text
        // "N" selects it, also an empty parameter. The standard test for "J" would select the
        // second button for an empty value.
        b.PPaar("rbn_AuftragDirekt", QStringLiteral("direkt im Auftrag enthalten"), "rbn_AuftragDirektStueckliTeil",
                QStringLiteral("direkt oder als Stücklistenteil\r\nim Auftrag enthalten (nur\r\ndisponierte Aufträge!)"),
                QStringLiteral("Filter_ArtikelDirektImAufrtag"), QStringLiteral("J"), QStringLiteral("N"), QString(),
                [](const QString& w) { return w != QLatin1String("N"); });
        // The last argument is again the remark. Whether the box is ticked depends on the stored
        // parameter alone.
        b.PHaken("chbx_ArtikelAnlage_ArtikelNr_Nach_KundenArtikelNr", QStringLiteral("Artikelnummer übernehmen"),
                 QStringLiteral("Artikel_Anlage_ArtikelNr_nach_KundenArtikelNr"), QStringLiteral("N"));
    }
    {
        TSeitenbau b(neueSeite(QStringLiteral("Material")), ds_System, m_parameter);
        // The record column is written as soon as a button is clicked, whereas the two pairs below
        // it are parameters and are read from their buttons only when the values are collected.
        recordPaar(b, this, "rbn_MatList_Cursor_Versetzen", QStringLiteral("Ja"), "rbn_MatList_Cursor_NichtVersetzen",
                   QStringLiteral("Nein"), _dataGlobal ? _dataGlobal->MATLIST_CURSOR_VERSETZEN : QString(),
                   "MATLIST_CURSOR_VERSETZEN",
                   QStringLiteral("Nach Auswahl der Materialgruppe den Cursor in den Filter Materialnummer setzen"));
        b.Text(QStringLiteral("Soll das Material in der Disposition reserviert und disponiert werden ?"));
        // The first value is "J", so _Ist_J decides and an empty parameter shows "Nein". The final
        // "N" is the remark; the "N" before the remark is the value of the second button.
        b.PPaar("rgNeuesMaterialDispoJa", QStringLiteral("Ja"), "rgNeuesMaterialDispoNein", QStringLiteral("Nein"),
                QStringLiteral("Neues_Material_Kennzeichen_Dispo"), QStringLiteral("J"), QStringLiteral("N"),
                QStringLiteral("N"));
        b.Text(QStringLiteral("Aktuellen EK-Preis verwenden, wenn kein kalkulierter EK-Preis vorhanden ist"));
        b.PPaar("rbn_VerwendeAktEK_Ja", QStringLiteral("Ja"), "rbn_VerwendeAktEK_Nein", QStringLiteral("Nein"),
                QStringLiteral("BerechnungMaterialwert_VerwendeAktEK"), QStringLiteral("J"), QStringLiteral("N"),
                QStringLiteral("AktEK bei Materialwertberechnung verwenden (ja/nein)"));
    }
    {
        TSeitenbau b(neueSeite(QStringLiteral("Zeichnung")), ds_System, m_parameter);
        pfadFeld(b, this, "ed_PfadGrafik", QStringLiteral("Verzeichnis der Zeichnungen"), "PFADVORGABE_ARTIKEL_GRAFIK",
                 QStringLiteral("Wählen Sie hier das Verzeichnis der Zeichnungen an."));
        pfadFeld(b, this, "ed_PfadReports", QStringLiteral("Reportprojektdatei"), "PFADVORGABE_ARTIKEL_REPORTS",
                 QStringLiteral("Geben Sie die Reportprojektdatei zum Drucken von Zeichnungen an."));
    }
}

// Builds the sales pages in the same way, one block for each page. Some controls depend on others;
// their enabled state is set once during building and then by signal handlers.
void TFSystemEinstellung::seitenVerkauf()
{
    {
        TSeitenbau b(neueSeite(QStringLiteral("Vorkalkulation")), ds_System, m_parameter);
        b.Combo("cb_VorkalkKundeInArtikelstamm", QStringLiteral("Kunde in Artikelstamm übernehmen"),
                "VORKALK_KUNDE_IN_ARTIKELSTAMM", jaNeinEintraege());
        b.Combo("cb_VorkalkMatstammEditierbar", QStringLiteral("Materialstamm editierbar"), "VORKALK_MATSTAMM_EDITIERBAR",
                jaNeinEintraege());
        b.Combo("cb_VkArtAnzeigeKundeAngPreisLst", QStringLiteral("Kunde in Angebotspreisliste anzeigen"),
                "VKART_ANZEIGE_KUNDEANGPREISLST", jaNeinEintraege());
        // The column holds the letters A, K or S; the captions are only for display.
        b.Combo("cb_VkArtikelEkPreis", QStringLiteral("EK-Preis des Materials"), "VKARTIKEL_EKPREIS",
                {QStringLiteral("aktueller EK-Peis\tA"), QStringLiteral("kalkulierter EK-Preis\tK"),
                 QStringLiteral("kalkulierter Staffel-Ek\tS")});
        nachschlagen(b, "tcWarengruppe_Vorkalkulation", QStringLiteral("Vorgabe der Warengruppe"),
                     "VORKALK_VORGABE_WARENGRUPPE", IBQry_Look_Warengruppe, QStringLiteral("NUMMER"),
                     QStringLiteral("GRUPPENNAME"), ds_System);
        // The unit is not meant to be typed, so the field is read-only and the button below starts
        // Fertigungszeit_Umstellen. Both controls are kept in members, so other methods of the
        // dialog can reach them.
        ed_VorkalkFzeitEinheit = b.Edit("ed_VorkalkFzeitEinheit", QStringLiteral("Zeiteinheit der Einzelzeit"),
                                        "VORKALK_FZEIT_EINHEIT");
        ed_VorkalkFzeitEinheit->setReadOnly(true);
        AdvGlowBtn_FertigungszeitEinstellen =
            benannt(new QPushButton(QStringLiteral("Unbekannte Ausgangs-Zeiteinheit"), b.seite()),
                    "AdvGlowBtn_FertigungszeitEinstellen");
        b.form()->addRow(AdvGlowBtn_FertigungszeitEinstellen);
        connect(AdvGlowBtn_FertigungszeitEinstellen, &QPushButton::clicked, this, [this] { Fertigungszeit_Umstellen(); });
        b.PHaken("cbx_Materialinfo_Anzeigen_VKArtikel", QStringLiteral("Materialinfo anzeigen"),
                 QStringLiteral("VKArtikel_Materialinfo_Anzeigen"));
        b.PHaken("chbx_VkArtikel_ProgWerkzeug_Kopieren", QStringLiteral("Programm/Werkzeug kopieren"),
                 QStringLiteral("VkArtikel_ProgWerkzeug_Kopieren"));
    }
    {
        TSeitenbau b(neueSeite(QStringLiteral("Angebot")), ds_System, m_parameter);
        b.Edit("ed_AngebotWiedervorlageTage", QStringLiteral("Angebote nach ... Tagen automatisch zur Wiedervorlage setzen."),
               "ANGEBOTWIEDERVORLAGETAGE");
        b.Edit("ed_DiverserArtikel", QStringLiteral("Artikelnummer \"Diverser Artikel\""), "DIVERSER_ARTIKEL_DEFAULT");
        b.Edit("ed_DiverserKunde", QStringLiteral("Kundennummer \"Diverser Kunde\""), "DIVERSER_KUNDE_DEFAULT");
    }
    {
        TSeitenbau b(neueSeite(QStringLiteral("Auftrag")), ds_System, m_parameter);
        b.Combo("cb4", QStringLiteral("Schalter \"Fertigungsauftrag\" im Kundenauftrag aktiv?"),
                "FERTAUF_IN_KUNDENAUFTRAG_AKTIV", jaNeinEintraege());
        // The two combos are kept in local variables because the second one is usable only while
        // the first is set to "J".
        auto* dispo = b.PCombo("dbc_DispoAuftrag", QStringLiteral("Disposition im Auftrag aktivieren:"),
                               QStringLiteral("Auftrag_Disposition"), jaNeinEintraege());
        auto* kanban = b.PCombo("dbc_DispoAuftrag_MK_Kanban",
                                QStringLiteral("Disposition für Mengenkontrakte / Kanban-Aufträge aktivieren:"),
                                QStringLiteral("Auftrag_Dispo_MK_Kanban"), jaNeinEintraege());
        // Compares the stored value, not the caption. A combo without a choice has no data, which
        // gives an empty text, so the second combo is disabled in that case too. Its own parameter
        // keeps being stored while it is disabled.
        const auto freigabe = [dispo, kanban] { kanban->setEnabled(dispo->currentData().toString() == QLatin1String("J")); };
        freigabe();
        // The index signal also fires when code changes the choice, so the dependency holds for
        // both. With kanban as the context the connection ends when that combo is destroyed.
        connect(dispo, &QComboBox::currentIndexChanged, kanban, freigabe);
        // This pair and the next one start from _dataGlobal and write to the record. "Anzeigen" is
        // the first button and stands for "J", "Nicht anzeigen" for "N".
        recordPaar(b, this, "rbn_Meldung_ApND_Anzeigen", QStringLiteral("Anzeigen"), "rbn_Meldung_ApND_NichtAnzeigen",
                   QStringLiteral("Nicht anzeigen"), _dataGlobal ? _dataGlobal->MELDUNG_AUFPOS_NICHT_DISPONIERT : QString(),
                   "MELDUNG_AUFPOS_NICHT_DISPONIERT", QStringLiteral("Meldung \"Auftragsposition ... ist nicht disponiert!\""));
        recordPaar(b, this, "rbn_Meldung_ApTaeD_Anzeigen", QStringLiteral("Anzeigen"), "rbn_Meldung_ApTaeD_NichtAnzeigen",
                   QStringLiteral("Nicht anzeigen"), _dataGlobal ? _dataGlobal->MELDUNG_AUFPOS_DISPO_TERMIN : QString(),
                   "MELDUNG_AUFPOS_DISPO_TERMIN",
                   QStringLiteral("Meldung bei Terminänderung einer disponierten Auftragsposition"));
        b.Haken("dbchbx_RechAufpos_Alle_Pos", QStringLiteral("Rechnungen zu allen Auftragspositionen anzeigen"),
                "RECHAUFPOS_ALLE_POS");
        b.Haken("dbchbx_AnzeigeDisponiert", QStringLiteral("Disponierte Positionen anzeigen"), "AUFPOS_ANZEIGE_DISPONIERT");
        b.Haken("dbchbx_AnzeigeGeliefert", QStringLiteral("Gelieferte Positionen anzeigen"), "AUFPOS_ANZEIGE_GELIEFERT");
        b.Haken("dbchbx_AnzeigeBerechnet", QStringLiteral("Berechnete Positionen anzeigen"), "AUFPOS_ANZEIGE_BERECHNET");
        b.Edit("dbspe_AufPos_Diff_IntTermin_KdTermin", QStringLiteral("Arbeitstage zwischen Kundentermin und internem Termin"),
               "AUFPOS_DIFF_INTTERMIN_KDTERMIN");
        b.Text(QStringLiteral("Hinweis: 0 entspricht dem Kundentermin."));
        b.Text(QStringLiteral("Bestellnummer fehlt."));
        b.PHaken("chbx_Auftrag_MeldungBF", QStringLiteral("Anwenderhinweis anzeigen"),
                 QStringLiteral("Auftrag_Meldung_BestellnummerFehlt"));
        b.Text(QStringLiteral("Projektnummer fehlt."));
        b.PHaken("chbx_Auftrag_MeldungPF", QStringLiteral("Anwenderhinweis anzeigen"),
                 QStringLiteral("Auftrag_Meldung_ProjektnummerFehlt"));
        // This setting has three states, so a check box would not do: "J" sets the date, "N"
        // leaves it alone and "M" asks the user.
        b.PCombo("wDBCBAuftragTermin", QStringLiteral("Interner Termin"), QStringLiteral("Auftrag_Termin_InternerTermin_Meldung"),
                 {QStringLiteral("Internen Termin auf den externen Termin setzen\tJ"),
                  QStringLiteral("Internen Termin nicht setzen\tN"), QStringLiteral("Eine Ja/Nein-Rückfrage ausgeben\tM")});
        // The list has to be complete before PComboText is called, which copies the entries into
        // the combo. Without _dataLookUp it stays empty and the filter can only be typed.
        QStringList auftragsarten;
        if (_dataLookUp) {
            QString text;
            _dataLookUp->_Get_Auftragstypen_Liste(text, true, 0);
            // Problems met while loading the order types are fetched and shown here. Building the
            // page goes on afterwards with the lines that were delivered.
            _Ergebnisse_Zeigen(_dataLookUp->_Ladefehler_Abholen());
            // Each line is one order type, of which only the part before the first tab is used.
            // Empty parts are kept by split, so an empty text or a line break at the end adds a
            // blank entry.
            for (const QString& z : text.split(QStringLiteral("\r\n")))
                auftragsarten << z.section(QLatin1Char('\t'), 0, 0);
        }
        // The combo stores its text, so a stored filter that is missing from the loaded types is
        // still shown and written back unchanged.
        b.PComboText("cbAuftragsArt", QStringLiteral("Filter der Auftragsliste"), QStringLiteral("Auftragsliste_Auftragsfilter"),
                     auftragsarten);
        b.PHaken("chbx_AufPosProtokollAenderungen", QStringLiteral("Änderungen protokollieren"),
                 QStringLiteral("AufPos_Protokollierung_Aenderungen"));
        b.PHaken("chbx_AuftragAbschlussbuchung", QStringLiteral("Abschlussbuchung durchführen"),
                 QStringLiteral("Auftrag_Abschlussbuchung"));
        b.PHaken("chbx_Auftrag_Sperre_KundenNr", QStringLiteral("Kundennummer sperren"),
                 QStringLiteral("Auftrag_Sperre_Kundennummer"));
    }
    {
        TSeitenbau b(neueSeite(QStringLiteral("Lieferschein")), ds_System, m_parameter);
        // The column holds words such as "Termin" or "ArtikelNr" here, not numbers. They must stay
        // as they are for existing records to find their entry.
        b.Combo("cb_SortierungAufOffPos", QStringLiteral("Sortierung offener Aufträge"), "SORTIERUNG_AUFOFFPOS",
                {QStringLiteral("Sortierung nach Termin\tTermin"), QStringLiteral("Sortierung nach Auftrag, Aufpos, Nr\tAuftrag"),
                 QStringLiteral("Sortierung nach Kunde\tKunde"), QStringLiteral("Sortierung nach Artikel-Nr.\tArtikelNr")});
        // Shared by the customer and the supplier combo, so 0 means barcode and 1 means text in
        // both columns.
        const QStringList modus{QStringLiteral("Barcode\t0"), QStringLiteral("Text\t1")};
        b.Combo("cb_LieferscheinModus", QStringLiteral("Erfassung Lieferschein an Kunde"), "LIEFERSCHEIN_MODUS", modus);
        b.Combo("cb_LiefLieferantModus", QStringLiteral("Erfassung Lieferschein an Lieferant"), "LIEFLIEFERANT_MODUS", modus);
        b.Combo("cb_BestellNrPruefen", QStringLiteral("Nur eine Bestell-Nr. auf Lieferschein?"), "BESTELLNR_PRUEFEN", jaNeinEintraege());
        auto* offene = benannt(new QPushButton(QStringLiteral("Offene Aufträge"), b.seite()), "AdvGlowBtn_InsLager");
        b.form()->addRow(offene);
        // Opens the list of open orders modally on top of the settings dialog; the button itself
        // stores nothing.
        connect(offene, &QPushButton::clicked, this, [this] { _Liste_Modal(QStringLiteral("TFAufOffPos"), this); });
        b.PCombo("wDBCBLieferscheinLieferadresse", QStringLiteral("Lieferadressen"),
                 QStringLiteral("Lieferschein_Unterschiedliche_Lieferadressen"),
                 {QStringLiteral("Unterschiedliche Adressen zulassen\tJ"),
                  QStringLiteral("Unterschiedliche Adressen ablehnen\tN"), QStringLiteral("Eine Ja/Nein-Rückfrage ausgeben\tM")});
    }
    {
        TSeitenbau b(neueSeite(QStringLiteral("Lieferschein - Offene Arbeitsgänge")), ds_System, m_parameter);
        // Both buttons of each pair are needed below to control what is enabled, so the returned
        // pairs are taken apart here.
        auto [mit, ohne] = b.PPaar("rbn_OffeneAGVerbuchen", QStringLiteral("Hinweisfenster mit Lagerbuchung"),
                                   "rbn_OffeneAGNichtVerbuchen", QStringLiteral("Hinweisfenster ohne Lagerbuchung"),
                                   QStringLiteral("Offene_AG_Verbuchen"), QStringLiteral("J"), QStringLiteral("N"));
        // Only "Meldepflichtige", in upper or lower case, selects the second button. An empty or
        // unknown value falls back to "Alle", and the stored text takes the spelling given here as
        // soon as it is written again.
        auto [alle, melde] = b.PPaar("rbn_OffeneAGAlle", QStringLiteral("Alle offenen Arbeitsgänge anzeigen"),
                                     "rbn_OffeneAGNurMeldepflichtige",
                                     QStringLiteral("Nur meldepflichtige offene Arbeitsgänge anzeigen"),
                                     QStringLiteral("Offene_AG_Anzeigen"), QStringLiteral("Alle"),
                                     QStringLiteral("Meldepflichtige"), QString(), [](const QString& w) {
                                         return w.toUpper() != QLatin1String("MELDEPFLICHTIGE");
                                     });
        auto* vorbelegung = b.PHaken("chbx_VorbelegungIstmenge",
                                     QStringLiteral("Ist-Mengen mit entsprechenden Soll-Mengen vorbelegen"),
                                     QStringLiteral("Offene_AG_Vorbelegung_Istmenge"));
        // The names from the structured bindings are captured as copies with an initialiser,
        // because C++17 does not let a lambda capture such names directly.
        const auto freigabe = [mit = mit, alle = alle, melde = melde, vorbelegung] {
            // With stock booking the choice of operations is locked and the preset of actual
            // quantities is open; without it the reverse holds. The locked controls keep their
            // state and go on yielding their values.
            alle->setEnabled(!mit->isChecked());
            melde->setEnabled(!mit->isChecked());
            vorbelegung->setEnabled(mit->isChecked());
        };
        freigabe();
        // A click is reported only by the button that was pressed, so both need the handler. By
        // then the states of the pair are already updated.
        connect(mit, &QRadioButton::clicked, this, freigabe);
        connect(ohne, &QRadioButton::clicked, this, freigabe);
        b.Combo("cb_LiefschAuftragStatusPruefen", QStringLiteral("Auftragsstatus prüfen"), "LIEFSCH_AUFTRAG_STATUS_PRUEFEN",
                jaNeinEintraege());
    }
    {
        TSeitenbau b(neueSeite(QStringLiteral("Rechnung")), ds_System, m_parameter);
        b.Text(QStringLiteral("Rechnung/Gutschrift wurde noch nicht gedruckt"));
        b.PHaken("chbx_RechnungHinweisNichtGedruckt", QStringLiteral("Hinweis anzeigen"),
                 QStringLiteral("Rechnung_Hinweis_Nicht_Gedruckt"));
        b.PHaken("chbx_LesebestaetigungVersandauftrae", QStringLiteral("Lesebestätigung anfordern"),
                 QStringLiteral("Versand_mit_Lesebestaetigung"));
        b.PHaken("chbx_FreigabeVersandauftrage", QStringLiteral("Freigabe durch zweite Person"),
                 QStringLiteral("Versandauftraege_Freigabe_Person"));
        b.PHaken("chbx_StornoAktiv", QStringLiteral("Storno-Funktionalität aktivieren"), QStringLiteral("Rechnung_Storno_Aktiv"));
        // The values are 1 and 2, so an empty parameter matches neither entry. The combo then
        // starts without a choice and the parameter stays empty until one is made.
        b.PCombo("cbx_LiefPos_BerechnetZuruecksetzen", QStringLiteral("Lieferpositionen zurücksetzen"),
                 QStringLiteral("Rechnung_Storno_AutoReset_LiefPosBerechnet_Bestaetigung"),
                 {QStringLiteral("ohne Anwenderrückfrage\t1"), QStringLiteral("mit Anwenderrückfrage\t2")});
    }
    {
        TSeitenbau b(neueSeite(QStringLiteral("Mahnwesen")), ds_System, m_parameter);
        // The fields of this page are bound to columns of the record; only the sort order at the
        // end is a parameter and goes through m_parameter.
        b.Edit("ed_Verzugszinsen", QStringLiteral("Verzugszinsen: (%)"), "VERZUGSZINSEN");
        b.Edit("ed_Karenztage1", QStringLiteral("Karenztage für 1. Mahnung:"), "KARENZTAGEMAHNUNG1");
        b.Edit("ed_Karenztage2", QStringLiteral("Karenztage für 2. Mahnung:"), "KARENZTAGEMAHNUNG2");
        b.Edit("ed_Karenztage3", QStringLiteral("Karenztage für 3. Mahnung:"), "KARENZTAGEMAHNUNG3");
        b.Text(QStringLiteral("nach Fälligkeitsdatum"));
        b.Edit("ed_Mahnabstand", QStringLiteral("Abstandstage Mahnlauf:"), "MAHNABSTAND");
        b.Edit("spe_Verzugstage", QStringLiteral("Verzugstage (Zahlungsliste)"), "VERZUGSTAGE");
        b.Edit("spe_SkontoVerzugstage", QStringLiteral("Skonto Verzugstage (Zahlungsliste)"), "SKONTOVERZUGSTAGE");
        // The parameter stores the number after the tab, not the position in the list. Entries can
        // change places without harm, but an entry must keep its number.
        b.PCombo("cb_SortierungMahnungen", QStringLiteral("Sortierung der Mahnungen"), QStringLiteral("Mahnwesen_Sortierung"),
                 {QStringLiteral("Kundennummer\t0"), QStringLiteral("Fälligkeit\t1"), QStringLiteral("Kundenname\t2"),
                  QStringLiteral("Rechnungsnummer\t3"), QStringLiteral("Rechnungsdatum\t4"),
                  QStringLiteral("Rechnungsbetrag (netto)\t5"), QStringLiteral("Mahnstufe\t6")});
    }
    {
        TSeitenbau b(neueSeite(QStringLiteral("Auswertung Lieferungen")), ds_System, m_parameter);
        // The first value is not "J" and no test is given, so the text is compared exactly. An
        // empty parameter or a different spelling selects the shipping date, and
        // "Versanddatum_Lieferschein" is then what gets stored.
        b.PPaar("rbn_LieferscheinDruckdatum", QStringLiteral("Druckdatum des Lieferscheins"), "rbn_LieferscheinVersanddatum",
                QStringLiteral("Versanddatum des Lieferscheins"), QStringLiteral("LiefAuswert_Vergleich_Datum"),
                QStringLiteral("Druckdatum_Lieferschein"), QStringLiteral("Versanddatum_Lieferschein"));
        // The same exact comparison applies: only "Interner_Termin" selects the first button, and
        // an empty parameter shows the customer's date.
        b.PPaar("rbn_InternerTermin", QStringLiteral("Interner Termin"), "rbn_KundenTermin", QStringLiteral("Kundenwunschtermin"),
                QStringLiteral("LiefAuswert_Auswertung_Termin"), QStringLiteral("Interner_Termin"),
                QStringLiteral("Kundentermin"));
        // An empty parameter appears as 0. A stored value above the limit, such as 1200, is shown
        // as 999 and is also written back as 999.
        b.PSpin("spe_KarenztageVerzug", QStringLiteral("Karenztage Verzug"), QStringLiteral("LiefAuswert_Karenztage_Verzug"), 0,
                999);
    }
    {
        TSeitenbau b(neueSeite(QStringLiteral("Übersicht Kundenaufträge")), ds_System, m_parameter);
        b.Text(QStringLiteral("Auswahlstatus Optionsfelder"));
        // The boxes of this page are independent parameters. One that was never set appears
        // unticked and is stored as "N" the next time the values are written.
        b.PHaken("chbx_UebKA_Kosten", QStringLiteral("Kosten aktivieren"), QStringLiteral("Auftrag_Uebersicht_Anzeige_Kosten"));
        b.PHaken("chbx_UebKA_FertGrad", QStringLiteral("Tabellenspalte 'Fertigungsgrad' aktivieren"),
                 QStringLiteral("Auftrag_Uebersicht_Anzeige_FertGrad"));
        b.PHaken("chbx_UebKA_Farbig", QStringLiteral("Farbige Anzeige in Tabelle aktivieren"),
                 QStringLiteral("Auftrag_Uebersicht_Anzeige_Farbig"));
        b.PHaken("chbx_UebKA_Summen", QStringLiteral("Anzeige der Summen aktivieren"),
                 QStringLiteral("Auftrag_Uebersicht_Anzeige_Summen"));
    }
    {
        TSeitenbau b(neueSeite(QStringLiteral("Rechnungsübersicht (FiBu-Export)")), ds_System, m_parameter);
        // The stored value is compared as a whole, including the direction in "RECHNR asc". A
        // plain "RECHNR" would match no entry, so the combo would show no choice and keep that
        // text.
        b.PCombo("cb_SortierungRechUebersicht", QStringLiteral("Sortierung"),
                 QStringLiteral("Rechnung_Uebersicht_FiBu_Sortierung"),
                 {QStringLiteral("Name\tNAME"), QStringLiteral("Rechnungsnummer\tRECHNR asc"), QStringLiteral("Netto\tNETTOSUMMER"),
                  QStringLiteral("Fällig\tZIELDATUM"), QStringLiteral("Rechnungsdatum\tDRUCKDATUM")});
    }
}
