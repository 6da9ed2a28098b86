// The pages of the settings dialog for purchasing, production, planning and
// stock, the pages with embedded settings tables, the standard texts and the
// administration.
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

#include "admin/settings/formularaufruf.h"
#include "admin/settings/fsystemeinstellung.h"
#include "admin/settings/systemfelder.h"
#include "core/data/dataglobal.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/vcl/dbcheckbox.h"
#include "platform/vcl/dbcombobox.h"
#include "platform/vcl/dbedit.h"
#include "platform/win/inifile.h"

using fensterbau::benannt;

namespace {

// a focus-control picker: "Komponentenliste laden" lists the components of
// the given kinds of the target form, "< Übernehmen" copies the choice into
// the label, whose text the save writes
void fokusWahl(TSeitenbau& b, const QString& bereich, const char* name, const QString& klasse, const QStringList& arten,
               const QString& parameter)
{
    // The label holds the state of the picker and the combo box only offers names. A name that is
    // chosen but not copied with the button never reaches the parameter.
    b.Text(bereich);
    auto* zeile = new QHBoxLayout;
    // The label starts with the cached parameter value, so a save without any click hands back the
    // value that was already there.
    auto* lbl = new QLabel(_Gecachter_Parameter(parameter), b.seite());
    lbl->setObjectName(QStringLiteral("lbl_") + QLatin1String(name));
    auto* uebernehmen = new QPushButton(QStringLiteral("< Übernehmen"), b.seite());
    uebernehmen->setObjectName(QStringLiteral("btn_Uebernehmen_") + QLatin1String(name));
    auto* box = new QComboBox(b.seite());
    box->setObjectName(QStringLiteral("cbx_") + QLatin1String(name));
    auto* laden = new QPushButton(QStringLiteral("Komponentenliste laden"), b.seite());
    laden->setObjectName(QStringLiteral("btn_Laden_") + QLatin1String(name));
    zeile->addWidget(lbl, 1);
    zeile->addWidget(uebernehmen);
    zeile->addWidget(box, 1);
    zeile->addWidget(laden);
    b.form()->addRow(zeile);
    // The class name and the kinds are captured by value, because the references passed in are
    // gone when the button is clicked. The label is the context object, so the connection ends
    // together with it. The list is built on each click and not with the page, so the box stays
    // empty until the user asks for it.
    QObject::connect(laden, &QPushButton::clicked, lbl, [box, lbl, klasse, arten] {
        // Clearing first keeps a second click from listing the components twice.
        box->clear();
        box->addItems(_Komponenten_Namen(klasse, arten));
        // The stored name is preselected if the form has a component of that name. Otherwise
        // findText gives -1 and the box shows no choice instead of the first entry, which might be
        // taken for the stored one.
        box->setCurrentIndex(box->findText(lbl->text()));
    });
    // The text is copied as it stands in the box. With nothing loaded or chosen it is empty, and
    // the label becomes empty too.
    QObject::connect(uebernehmen, &QPushButton::clicked, lbl, [box, lbl] { lbl->setText(box->currentText()); });
    // The getter reads the label when it is called, not now, so it needs the page to be alive at
    // that moment.
    b.Parameter(parameter, QString(), [lbl] { return lbl->text(); });
}

// Turns plain literals into a string list, so that the calls further down stay short. The texts
// are read as Latin-1, which is enough for class names in ASCII but would garble umlauts written
// in UTF-8.
QStringList arten(std::initializer_list<const char*> l)
{
    QStringList r;
    for (const char* a : l)
        r << QLatin1String(a);
    return r;
}

} // namespace

// Each block builds one page with its own TSeitenbau, so the short name b can be used again and no
// builder outlives its page. Two kinds of storage are mixed on the pages: names in capitals are
// columns reached through ds_System, while the methods beginning with P take the name of a
// parameter and work with m_parameter. The pages are created in the order of the blocks.
void TFSystemEinstellung::seitenEinkaufFertigung()
{
    {
        TSeitenbau b(neueSeite(QStringLiteral("Einkauf")), ds_System, m_parameter);
        b.Text(QStringLiteral("Bestelltext eines Materials (Vorgabe: Materialbezeichnung, Werkstoff, Format, "
                              "Beschreibung; der Bestelltext eines Preissatzes hat Vorrang)"));
        auto* zeile = new QHBoxLayout;
        // The list is kept in a member because the handlers for moving and changing entries are
        // methods of the dialog. It is created empty here; this method adds no entries.
        LV_BestellText = benannt(new QListWidget(b.seite()), "LV_BestellText");
        LV_BestellText->setMaximumHeight(110);
        auto* knoepfe = new QVBoxLayout;
        auto* hoch = benannt(new QPushButton(QStringLiteral("▲"), b.seite()), "AdvGlowButton11");
        hoch->setToolTip(QStringLiteral("Ausgewähltes Element in der Reihenfolge nach oben verschieben"));
        auto* runter = benannt(new QPushButton(QStringLiteral("▼"), b.seite()), "AdvGlowButton2");
        runter->setToolTip(QStringLiteral("Ausgewähltes Element in der Reihenfolge nach unten verschieben"));
        knoepfe->addWidget(hoch);
        knoepfe->addWidget(runter);
        // The stretch keeps both buttons at the top, next to the first rows, instead of spreading
        // them over the height of the list.
        knoepfe->addStretch();
        zeile->addWidget(LV_BestellText, 1);
        zeile->addLayout(knoepfe);
        b.form()->addRow(zeile);
        // The direction is passed as a number: 2 comes from the button for up and 3 from the one
        // for down. Both handlers share one method, so these numbers have to agree with what it
        // tests.
        connect(hoch, &QPushButton::clicked, this, [this] { bestelltextVerschieben(2); });
        connect(runter, &QPushButton::clicked, this, [this] { bestelltextVerschieben(3); });
        // itemChanged is sent for any change to an item's data, such as its text or check mark,
        // and also for changes made by code. Code that fills or reorders the list therefore ends
        // up in this handler too, unless it blocks the signals.
        connect(LV_BestellText, &QListWidget::itemChanged, this, [this] { bestelltextGeaendert(); });
        // Entries have two parts, split by a tab: the text for the user in front and the stored
        // value behind it. Choosing the second option here stands for the value J, the first for
        // N. The text may be reworded freely, but the part after the tab is data.
        b.Optionen("wwRadioGroup1", QStringLiteral("Bedarfsliste"), "BEDARFSLISTE_ZUSAMMENFASSEN",
                   {QStringLiteral("Pro Selektion eine Bestellposition\tN"),
                    QStringLiteral("Selektionen zu einer Bestellposition zusammenfassen\tJ")});
        b.Haken("wwCheckBox1", QStringLiteral("Bestellnummern auf Duplikate prüfen"), "DUPLICAT_CHECK_BESTELLNUMMER");
        b.Haken("dbchbx_BedingungenAusRahmenbestellung", QStringLiteral("Bedingungen aus Rahmenbestellung übernehmen"),
                "BEDINGUNGEN_RAHMENBESTELLUNG");
        b.PCombo("cbx_BestelluebersichtArt", QStringLiteral("Bestellübersicht"), QStringLiteral("Einkauf_Bestelluebersicht_Art"),
                 {QStringLiteral("Alle Anfragen und Bestellungen\tAAB"), QStringLiteral("Alle Anfragen\tAA"),
                  QStringLiteral("Alle Bestellungen\tAB"), QStringLiteral("Normale Bestellungen\tNB"),
                  QStringLiteral("Rahmenbestellungen\tRB"), QStringLiteral("Abrufbestellungen\tARB")});
        b.PCombo("cbx_SumLegPosition", QStringLiteral("Summen und Legende"),
                 QStringLiteral("Einkauf_Bestelluebersicht_SummenLegende_Position"),
                 {QStringLiteral("Linker Rand (nach Filter)\t0"), QStringLiteral("Rechter Rand\t1")});
        // The last two numbers are the limits of the spin box, so the days of grace can run from 0
        // to 999.
        b.PSpin("spe_KarenztageABErwartetTermin", QStringLiteral("Karenztage Auftragsbestätigung"),
                QStringLiteral("Einkauf_AufBestaet_Termin_KarenzZeit"), 0, 999);
        b.PHaken("chbx_LagerortAuswahl_Teilestamm_Uebernehmen", QStringLiteral("Lagerortauswahl in Teilestamm übernehmen"),
                 QStringLiteral("WareneingangBuchung_Update_Stammlagerort_Teilestamm"));
        // This setting has three states, not two: besides J and N there is M, which asks the user.
        // Code that treats it as a plain yes or no would lose the third case.
        b.PCombo("wDBCBPreisanderung", QStringLiteral("Preisänderung"), QStringLiteral("Bestellung_Preisaenderung_Meldung"),
                 {QStringLiteral("Preisänderung zulassen\tJ"), QStringLiteral("Preisänderung ablehnen\tN"),
                  QStringLiteral("Eine Ja/Nein-Rückfrage ausgeben\tM")});
        b.PHaken("cbBestellungArtikelbeschreibung", QStringLiteral("Artikelbeschreibung mit an die Artikelbezeichnung hängen"),
                 QStringLiteral("Uebernahme_Bezeichnung_Beschreibung_Bestellung"), QStringLiteral("N"));
        b.Text(QStringLiteral("Ansonsten wird nur die Artikelbezeichnung übernommen"));
    }
    {
        TSeitenbau b(neueSeite(QStringLiteral("Bedarfsliste")), ds_System, m_parameter);
        b.PHaken("chbx_AnforderungFreigabeEKBeleg", QStringLiteral("Freigabe 'Übernahme in neuen Einkaufsbeleg'"),
                 QStringLiteral("Anforderung_Fertigung_Freigabe_Uebernahme_EKBeleg"));
    }
    {
        TSeitenbau b(neueSeite(QStringLiteral("Fertigung")), ds_System, m_parameter);
        b.Edit("ed_Ruestkostentext", QStringLiteral("Text für Rüstkosten"), "RUESTKOSTENTEXT");
        b.Edit("ed_Programmkostentext", QStringLiteral("Text für Programmkosten"), "PROGRAMMKOSTENTEXT");
        b.Edit("ed_Werkzeugkostentext", QStringLiteral("Text für Werkzeugkosten"), "WERKZEUGKOSTENTEXT");
        b.Haken("DBAdvOfficeCheckBox1", QStringLiteral("Bedarf / Zuteilung anzeigen"), "FERTIGUNG_ANZEIGE_BEDARF");
        b.Text(QStringLiteral("Hinweis: Das Laden einer umfangreichen Stückliste kann einen Moment dauern."));
    }
    {
        TSeitenbau b(neueSeite(QStringLiteral("Fertigungsübersicht")), ds_System, m_parameter);
        b.PCombo("cbx_FertUebersichtZeitenRunden1NSK", QStringLiteral("Zeiten"),
                 QStringLiteral("FertUebersicht_Zeiten_Runden_1_NSK"),
                 {QStringLiteral("Zeiten nicht runden\tN"), QStringLiteral("Zeiten auf 0,1 Stunden runden\tJ")});
    }
    {
        TSeitenbau b(neueSeite(QStringLiteral("Disposition")), ds_System, m_parameter);
        auto* material = b.Combo("cbMaterial_automatisch_reservieren", QStringLiteral("Material"),
                                 "MATERIAL_AUTOM_RESERVIEREN", jaNeinEintraege());
        // The combo is locked and only displays the column's value. The line of text below it
        // tells the user what the setting governs.
        material->setEnabled(false);
        b.Text(QStringLiteral("regelt Stammdaten !"));
        b.Combo("wwDBComboBox1", QStringLiteral("Kaufteile"), "KAUFTEILE_AUTOM_RESERVIEREN", jaNeinEintraege());
        b.Combo("wwDBComboBox2", QStringLiteral("Baugruppen"), "BAUGRUPPEN_AUTOM_RESERVIEREN", jaNeinEintraege());
        b.Combo("wwDBComboBox3", QStringLiteral("Einzelteile"), "EINZELTEILE_AUTOM_RESERVIEREN", jaNeinEintraege());
        b.Combo("wwDBComboBox4", QStringLiteral("Dienstleistung"), "DIENSTLEIST_AUTOM_RESERVIEREN", jaNeinEintraege());
        b.Combo("wwDBComboBox5", QStringLiteral("Schalter \"Fertigungsauftrag erzeugen\" in Disposition aktiv?"),
                "FERTAUF_ERZ_IN_DISPO", jaNeinEintraege());
        // The stored value is a word and not a position, so the two entries could change places
        // without altering the meaning of saved data.
        b.Combo("cb5", QStringLiteral("Termin der Arbeitsgänge und Teile"), "DISPOSITION_TERMIN_BASIS",
                {QStringLiteral("Kundentermin\tKUNDEN_TERMIN"), QStringLiteral("interner Termin\tINTERNER_TERMIN")});
        // All six groups below offer this entry. Keeping it in one place makes sure that each
        // column holds the same word, Kostenstelle, when the decision is left to the cost centre.
        const QString kst = QStringLiteral("Das Verhalten wird über die Einstellung der KOSTENSTELLE* geregelt.\tKostenstelle");
        auto* reiter = benannt(new QTabWidget(b.seite()), "pc_Dispo");
        // Each sub-page gets its vertical layout right here, because the helper for the groups
        // relies on finding one. Passing the widget to the layout's constructor installs it, so
        // the pointer need not be kept.
        const auto unterseite = [reiter](const QString& titel) {
            auto* w = new QWidget(reiter);
            new QVBoxLayout(w);
            reiter->addTab(w, titel);
            return w;
        };
        QWidget* et = unterseite(QStringLiteral("Einzelteil"));
        QWidget* bg = unterseite(QStringLiteral("Baugruppe"));
        QWidget* kt = unterseite(QStringLiteral("Kaufteil"));
        b.form()->addRow(reiter);
        // Creates a radio group, ties it to one column of ds_System and puts it below the groups
        // already on the sub-page, so the order of the calls is the order on the screen. The cast
        // is not checked: it holds because the pages come from unterseite, which gives each a
        // QVBoxLayout.
        const auto gruppe = [this](QWidget* seite, const char* name, const char* spalte, const QStringList& eintraege) {
            auto* g = benannt(new TDBRadioGroup(QString(), eintraege, seite), name);
            g->bind(ds_System, QLatin1String(spalte));
            static_cast<QVBoxLayout*>(seite->layout())->addWidget(g);
        };
        // What is stored is the wording after the tab, not the index. The third option, for
        // example, stores "Erster AG res Mat abbuchen". Such a value must be kept letter by
        // letter, even if the long text in front of it is rewritten.
        gruppe(et, "rg_DispoEtMatAbbuch", "DISPO_ET_LAGER_MAT_ABBUCH",
               {QStringLiteral("Es wird NICHTS vorbelegt - die Materialabbuchung muss eventuell manuell erfolgen.\tnichts"), kst,
                QStringLiteral("Der ERSTE Arbeitsgang bucht das für dieses Teil reservierte Material ab.\tErster AG res Mat "
                               "abbuchen"),
                QStringLiteral("Der LETZTE Arbeitsgang bucht das für dieses Teil reservierte Material ab, wenn nicht vorher "
                               "eine Kostenstelle eine andere Option hatte.\tLetzter AG res Mat abbuchen")});
        gruppe(et, "rg_DispoEtFtZubuch", "DISPO_ET_LAGER_FT_ZUBUCH",
               {QStringLiteral("Es wird NICHTS vorbelegt - die Zubuchung muss evtl. manuell erfolgen\tnichts"), kst,
                QStringLiteral("Der LETZTE Arbeitsgang bucht fertiges Einzelteil ins Lager, wenn nicht vorher eine "
                               "Kostenstelle eine andere Option hatte.\tLetzter AG zubuchen")});
        // The values of this group differ from those for single parts: here the first operation is
        // stored as "erster AG", in lower case and without an addition. A shared constant for both
        // groups would change the stored data.
        gruppe(bg, "rg_DispoBgUtAbbuch", "DISPO_BG_LAGER_UT_ABBUCH",
               {QStringLiteral("Es wird NICHTS vorbelegt - die Abbuchung muss evtl. manuell erfolgen\tnichts"), kst,
                QStringLiteral("Der ERSTE Arbeitsgang bucht reservierte Unterteile aus dem Lager ab.\terster AG"),
                QStringLiteral("Der LETZTE Arbeitsgang bucht reservierte Unterteile aus dem Lager ab, wenn nicht vorher eine "
                               "Kostenstelle eine andere Option hatte.\tletzter AG")});
        gruppe(bg, "rg_DispoBgFtZubuch", "DISPO_BG_LAGER_FT_ZUBUCH",
               {QStringLiteral("Es wird NICHTS vorbelegt - die Zubuchung muss evtl. manuell erfolgen\tnichts"), kst,
                QStringLiteral("Der LETZTE Arbeitsgang bucht die fertige Baugruppe ins Lager, wenn nicht vorher eine "
                               "Kostenstelle eine andere Option hatte.\tletzter AG")});
        // For purchased parts the values name KT instead of Mat, as in "Erster AG res KT
        // abbuchen". Each column has its own vocabulary, so a value can't be carried over from one
        // group to another.
        gruppe(kt, "rg_DispoKtKtAbbuch", "DISPO_KT_LAGER_KT_ABBUCH",
               {QStringLiteral("Es wird NICHTS vorbelegt - Kaufteilbuchung muss eventuell manuell erfolgen.\tnichts"), kst,
                QStringLiteral("Der ERSTE Arbeitsgang bucht reservierte Kaufteil ab.\tErster AG res KT abbuchen"),
                QStringLiteral("Der LETZTE Arbeitsgang bucht das reservierte Kaufteil ab, wenn nicht vorher eine "
                               "Kostenstelle eine andere Option hatte.\tLetzter AG res KT abbuchen")});
        gruppe(kt, "rg_DispoKtFtZubuch", "DISPO_KT_LAGER_FT_ZUBUCH",
               {QStringLiteral("Es wird NICHTS vorbelegt - die Zubuchung muss evtl. manuell erfolgen\tnichts"), kst,
                QStringLiteral("Der LETZTE Arbeitsgang bucht fertiges Kaufteil ins Lager, wenn nicht vorher eine "
                               "Kostenstelle eine andere Option hatte.\tLetzter AG zubuchen")});
        b.PHaken("AdvOfficeCBox_Dispo_Arbeitsplan_Erzeugen", QStringLiteral("Arbeitsplan generell erzeugen"),
                 QStringLiteral("Dispo_Auftrag_Arbeitsplan_Immer_Erzeugen"), QString(), true);
        b.PHaken("chbx_Plantafel_Protokoll_AGGeloescht",
                 QStringLiteral("Löschen von fertigungsplanungsrelevanten Arbeitsgängen protokollieren"),
                 QStringLiteral("Plantafel_Protokoll_AGGeloescht"), QString(), true);
        b.PHaken("AOcbDispo1Ebene", QStringLiteral("Disposition nur der 1. Ebene"), QStringLiteral("Dispo_Lagerauftrag_ErsteEbene"));
        b.Text(QStringLiteral("Lageraufträge"));
        // Five switches follow for stock orders, one for each kind of item. The production orders
        // further down have their own set with other kinds: they include parts supplied by the
        // customer, but neither assemblies nor single parts. A change to one set doesn't touch the
        // other, since the parameter names differ.
        b.PHaken("cbLagerauftragInBedarfslisteBaugruppe", QStringLiteral("Fehlende Baugruppen automatisch in die Bedarfsliste stellen."),
                 QStringLiteral("Lagerauftrag_Teile_in_Bedarfsliste_Baugruppe"), QStringLiteral("N"));
        b.PHaken("cbLagerauftragInBedarfslisteEinzelteil",
                 QStringLiteral("Fehlende Einzelteile automatisch in die Bedarfsliste stellen."),
                 QStringLiteral("Lagerauftrag_Teile_in_Bedarfsliste_Einzelteil"), QStringLiteral("N"));
        b.PHaken("cbLagerauftragInBedarfslisteKaufteil", QStringLiteral("Fehlende Kaufteile automatisch in die Bedarfsliste stellen."),
                 QStringLiteral("Lagerauftrag_Teile_in_Bedarfsliste_Kaufteil"), QStringLiteral("N"));
        b.PHaken("cbLagerauftragInBedarfslisteDienstleistung",
                 QStringLiteral("Fehlende Dienstleistungen automatisch in die Bedarfsliste stellen."),
                 QStringLiteral("Lagerauftrag_Teile_in_Bedarfsliste_Dienstleistung"), QStringLiteral("N"));
        b.PHaken("cbLagerauftragInBedarfslisteMaterial", QStringLiteral("Fehlendes Material automatisch in die Bedarfsliste stellen."),
                 QStringLiteral("Lagerauftrag_Teile_in_Bedarfsliste_Material"), QStringLiteral("N"));
        // The order of allocation is stored as TERMIN or NUMMER. It matters when stock doesn't
        // cover all open reservations, because those served first then use it up.
        b.PCombo("cbx_VerteilungLagerbestandOffeneReservierungen", QStringLiteral("Zuteilung des Lagerbestands"),
                 QStringLiteral("Dispo_Lagerbestand_Zuteilen_Reihenfolge"),
                 {QStringLiteral("nach Termin der Reservierung\tTERMIN"),
                  QStringLiteral("nach Reihenfolge der Erstellung der Reservierung\tNUMMER")});
        // Two radio buttons share one parameter. The values are given in the order of the buttons:
        // J belongs to the first, the total demand over all open reservations, and N to the
        // second, the demand of the current order. Swapping one pair without the other would
        // reverse the meaning.
        b.PPaar("rgDispoGesamtbedarfAlle",
                QStringLiteral("Die Fertigungsmenge / Bestellmenge berücksichtigt den Gesamtbedarf des Teils über alle offenen "
                               "Reservierungen."),
                "rgDispoGesamtbedarfAuftrag",
                QStringLiteral("Die Fertigungsmenge / Bestellmenge ist maximal die Bedarfmenge im aktuellen Auftrag."),
                QStringLiteral("Dispo_Gesamtbedarf"), QStringLiteral("J"), QStringLiteral("N"));
        b.Text(QStringLiteral("Fertigungsaufträge"));
        b.PHaken("cbAuftragInBedarfslisteKaufteil", QStringLiteral("Fehlende Kaufteile automatisch in die Bedarfsliste stellen."),
                 QStringLiteral("Auftrag_Teile_in_Bedarfsliste_Kaufteil"), QStringLiteral("N"));
        // The parameter name is a key and not a label. Any other spelling would address a
        // different entry and leave the value stored so far unused, so it must not be changed in
        // this place alone.
        b.PHaken("cbAuftragInBedarfslisteDienstleistung",
                 QStringLiteral("Fehlende Dienstleistungen automatisch in die Bedarfsliste stellen."),
                 QStringLiteral("Auftrag_Teile_in_Bedarfsliste_Dienstleisung"), QStringLiteral("N"));
        b.PHaken("cbAuftragInBedarfslisteMaterial", QStringLiteral("Fehlendes Material automatisch in die Bedarfsliste stellen."),
                 QStringLiteral("Auftrag_Teile_in_Bedarfsliste_Material"), QStringLiteral("N"));
        b.PHaken("cbAuftragInBedarfslisteBeistellteile",
                 QStringLiteral("Fehlende Beistellteile automatisch in die Bedarfsliste stellen."),
                 QStringLiteral("Auftrag_Teile_in_Bedarfsliste_Beistellteil"), QStringLiteral("N"));
        b.PHaken("cbDispoAuftragNeu", QStringLiteral("Zum Disponieren der Aufträge die neue Disposition verwenden"),
                 QStringLiteral("Disposition_Auftrag_Neu"), QStringLiteral("N"), true);
    }
    {
        TSeitenbau b(neueSeite(QStringLiteral("Terminierung")), ds_System, m_parameter);
        // The third choice, Systemeinstellung, is a value like the others and not an empty
        // default, so it can be told apart from a parameter that was never set.
        b.PCombo("dbc_Terminierung_Basistermin_Berechnung", QStringLiteral("Berechnung des Basistermins"),
                 QStringLiteral("Auftrag_Terminierung_Basistermin_Berechnung"),
                 {QStringLiteral("Interner Termin (Auftragsposition)\tInterner_Termin_AufPos"),
                  QStringLiteral("Versandtermin (Auftrag)\tVersandtermin_Auftrag"),
                  QStringLiteral("Systemeinstellung\tSystemeinstellung")});
    }
    {
        TSeitenbau b(neueSeite(QStringLiteral("Betriebsdatenerfassung")), ds_System, m_parameter);
        // The combo is kept in a variable because the tabs below follow its text.
        auto* art = b.Combo("cbZeiterfassungsart", QStringLiteral("Erfassungsart"), "ZEITERFASSUNGSART",
                            {QStringLiteral("Tarv\tTarv"), QStringLiteral("Qelto\tQelto"), QStringLiteral("Lunsk\tLunsk"),
                             QStringLiteral("Draveth\tDraveth"), QStringLiteral("Ostrimo\tOstrimo")});
        // The order in which the tabs are added counts: Lunsk gets index 0, Sonstige 1 and Ostrimo
        // 2. The handler further down addresses them by these numbers, so a new tab belongs at the
        // end or the numbers have to be adapted.
        auto* pager = benannt(new QTabWidget(b.seite()), "AdvOP_Zeiterfassungsart");
        const auto unterseite = [pager](const char* name, const QString& titel) {
            auto* w = benannt(new QWidget(pager), name);
            new QVBoxLayout(w);
            pager->addTab(w, titel);
            return w;
        };
        QWidget* lunsk = unterseite("tsLunsk", QStringLiteral("Lunsk"));
        // This page has no fields and its pointer isn't needed. It is shown for each kind without
        // a page of its own, and its caption then names that kind.
        unterseite("tsSonstig", QStringLiteral("Sonstige"));
        QWidget* ostrimo = unterseite("tsOstrimo", QStringLiteral("Ostrimo"));
        // The check box is created for the sub-page and added to its layout by hand, since the
        // builder b places its fields in the form of the main page.
        auto* kal = fensterbau::haken(lunsk, "wwCheckBox2",
                                      QStringLiteral("Lunsk (Ostrimo): Barcode-Erfassung nach Kostenstellenkalender"),
                                      ds_System, "ZEITERF_BARCODE_KALENDER");
        static_cast<QVBoxLayout*>(lunsk->layout())->addWidget(kal);
        auto* esc = fensterbau::haken(ostrimo, "wwCBox_Zeiterf5_ESC_SetBack",
                                      QStringLiteral("Nach Buchungsvorgang in der barcodegestützten Zeiterfassung \r\ndie "
                                                     "komplette Eingabe zurücksetzen"),
                                      ds_System, "ZEITERF_ESC_ALLES_ZURUECK");
        static_cast<QVBoxLayout*>(ostrimo->layout())->addWidget(esc);
        b.form()->addRow(pager);
        // only the page of the chosen kind is offered
        const auto artGewechselt = [art, pager] {
            // The text is trimmed and then compared without regard to case, so "lunsk " finds the
            // same page as "Lunsk". The combo and the tab widget are captured as pointers, because
            // the handler runs long after this method has returned.
            const QString t = art->currentText().trimmed();
            // Index 1 is the fallback for all kinds without their own page, and also for an empty
            // choice. With "Qelto" neither comparison matches, zeigen stays 1 and the tab is
            // headed "Zeiterfassung Qelto".
            int zeigen = 1;
            if (t.compare(QLatin1String("Lunsk"), Qt::CaseInsensitive) == 0)
                zeigen = 0;
            else if (t.compare(QLatin1String("Ostrimo"), Qt::CaseInsensitive) == 0)
                zeigen = 2;
            // Every tab is set on each run, so the one shown before is hidden again. Hiding the
            // current tab can make Qt move to another one by itself, which is why the current
            // index is set after the loop.
            for (int i = 0; i < pager->count(); ++i)
                pager->setTabVisible(i, i == zeigen);
            pager->setCurrentIndex(zeigen);
            // The caption is changed even if tab 1 is hidden at the moment. That has no visible
            // effect, as it is set anew before the tab is shown the next time.
            pager->setTabText(1, QStringLiteral("Zeiterfassung ") + t);
        };
        connect(art, &QComboBox::currentTextChanged, this, artGewechselt);
        // The text that is already in the combo sends no signal, so the handler is called once by
        // hand. Without this call all three tabs would be visible until the first change.
        artGewechselt();
        b.Optionen("wwRadioGroup6", QStringLiteral("Fertigmenge ins Lager buchen"), "FERTIGMENGE_LAGER_BUCHEN",
                   {QStringLiteral("Sollmenge\tSollmenge"), QStringLiteral("Istmenge\tIstmenge")});
        b.PHaken("chbx_PersonalKostensSt", QStringLiteral("Zuordnung Personal -> Kostenstellen aktiv"),
                 QStringLiteral("Zuordnung_Personal_Kostenstellen"));
        // The stored values are words here instead of J and N: ARTIKELNR_ZEITSATZ for the first
        // button and ARTIKELNR_AUFPOS for the second.
        b.PPaar("rbn_ArtikelNr_Zeitsatz", QStringLiteral("Artikelnummer des Zeitsatzes anzeigen"), "rbn_ArtikelNr_AufPos",
                QStringLiteral("Artikelnummer der eingetragenen Auftragsposition anzeigen"),
                QStringLiteral("Zeiten_Anzeige_Quelle_ArtikelNr"), QStringLiteral("ARTIKELNR_ZEITSATZ"),
                QStringLiteral("ARTIKELNR_AUFPOS"), QStringLiteral("Quelle der Artikelnummer für Anzeige in Zeitenübersicht"));
    }
    {
        TSeitenbau b(neueSeite(QStringLiteral("Planung")), ds_System, m_parameter);
        b.PHaken("AOcbPlanungTerminierung", QStringLiteral("Terminierung"), QStringLiteral("Planung_Terminierung"));
        // The underscore is needed because register is a reserved word in C++. This combo is built
        // by hand and has no hidden values: the visible text itself is saved, so renaming an entry
        // also changes what is stored.
        auto* register_ = benannt(new QComboBox(b.seite()), "LUcbUebersichtRegister");
        register_->addItems({QStringLiteral("Kostenstellengruppen"), QStringLiteral("Kostenstellengruppen (Planung)")});
        // addItems has already selected the first entry. If the stored text is missing or unknown,
        // findText returns -1 and removes that selection, so the user sees that nothing valid is
        // set. The getter below then returns an empty text.
        register_->setCurrentIndex(register_->findText(_Gecachter_Parameter(QStringLiteral("Planung_Gesamtübersicht_Register"))));
        b.form()->addRow(QStringLiteral("Register der Gesamtübersicht"), register_);
        // The name must be exactly the one used for reading two lines above, umlaut included.
        // Otherwise the choice would be saved under one name and looked up under another.
        b.Parameter(QStringLiteral("Planung_Gesamtübersicht_Register"), QString(), [register_] { return register_->currentText(); });
        b.PCombo("dbc_Planung_AnzeigeSoll", QStringLiteral("Anzeige Soll-Stunden"), QStringLiteral("Planung_SollIst_Anzeige_Soll"),
                 {QStringLiteral("Nur belegte Kostenstellen\tbelegt"), QStringLiteral("Alle verfügbaren Kostenstellen\tverfügbar")});
        auto* verzug = b.PHaken("chbx_VerzugBerechnenVerteilen", QStringLiteral("Verzug von Arbeitsgängen berechnen und verteilen"),
                                QStringLiteral("Planung_SollIst_NE_AG_Berechnen_Verteilen"));
        auto* wochen = b.PSpin("spe_AnzahlWochenVerzug", QStringLiteral("Wochen (Standard 4 Wochen)"),
                               QStringLiteral("Planung_SollIst_NE_AG_Anzahl_Wochen"), 0, 520);
        auto* wochenende = b.PHaken("chbx_VerteilungVerzugWochenende", QStringLiteral("Wochenenden einbeziehen"),
                                    QStringLiteral("Planung_SollIst_NE_AG_Verteilung_Wochenende"));
        // Number of weeks and weekends only matter if the delay is calculated at all, so both
        // fields follow the check box. They are merely locked: their values stay and are there
        // again when the box is ticked once more.
        const auto freigabe = [verzug, wochen, wochenende] {
            wochen->setEnabled(verzug->isChecked());
            wochenende->setEnabled(verzug->isChecked());
        };
        // The direct call sets the state for the value just loaded. clicked reports only actions
        // of the user and is not sent when code sets the check mark.
        freigabe();
        connect(verzug, &QCheckBox::clicked, this, freigabe);
        auto* offene = b.PHaken("chbx_Planung_SollIst_NurOffeneAG",
                                QStringLiteral("Nur offene, nicht erledigte Arbeitsgänge berücksichtigen"),
                                QStringLiteral("Planung_SollIst_NurOffeneAG"));
        // The box is built but neither shown nor operable, so the user can't change this setting
        // on the page.
        offene->setVisible(false);
        offene->setEnabled(false);
        b.PHaken("chbx_Planung_AbzugVerbrauchteZeit", QStringLiteral("Verbrauchte/Gebuchte Zeiten von Belegung abziehen"),
                 QStringLiteral("Planung_AbzugVerbrauchteZeit"),
                 QStringLiteral("Planung - Kostenstellenbelegung (Terminierung) - Verbrauchte Zeiten abziehen (ja/nein)"));
    }
    {
        TSeitenbau b(neueSeite(QStringLiteral("Versandauftrag")), ds_System, m_parameter);
        // The entries have no tab, unlike those of the other combos: the word shown is also the
        // word stored. Translating "Manuell" or "Dialog" would therefore alter the saved value.
        b.PComboText("cbx_VersandAuf_BearbModus", QStringLiteral("Bearbeitungsmodus"),
                     QStringLiteral("Versandauftrag_Bearbeitungsmodus"), {QStringLiteral("Manuell"), QStringLiteral("Dialog")},
                     QStringLiteral("Bearbeitungsmodus im Versandauftrag. Default = Manuell"));
    }
    {
        TSeitenbau b(neueSeite(QStringLiteral("Trumpf")), ds_System, m_parameter);
        // The path fields of this page take a column name and, as the last text, the request shown
        // to the user when choosing the directory.
        pfadFeld(b, this, "cdWurzelverzeichnis", QStringLiteral("Wurzelverzeichnis:"), "TRUMPF_WURZELVERZEICHNIS",
             QStringLiteral("Geben Sie hier das Trumpf-Wurzelverzeichnis an."));
        pfadFeld(b, this, "wwDBComboDlg1", QStringLiteral("Verzeichnis für Einrichtepläne"), "PFADEINRICHTEPLAN",
             QStringLiteral("Wählen Sie hier das Verzeichnis der Einrichterpläne aus."));
        pfadFeld(b, this, "cdTafelVerzeichnis", QStringLiteral("Tafelverzeichnis:"), "TRUMPF_TAFEL_PFADNAME",
             QStringLiteral("Wählen Sie hier das Tafelverzeichnis aus. "));
        pfadFeld(b, this, "cdUebergabePfad", QStringLiteral("Verzeichnis der Übergabedatei (DAT-Datei):"),
             "UEBERGABE_PFAD_AUFTRAG_TOPS", QStringLiteral("Wählen Sie hier das Übergabeverzeichnis für DAT-Dateien aus. "));
        b.Edit("ed4", QStringLiteral("Name der Übergabedatei AV-Tops:"), "UEBERGABE_DATEI_AUFTRAG_TOPS");
        pfadFeld(b, this, "cdLST_PFAD", QStringLiteral("Verzeichnis LST-Dateien:"), "TRUMPF_LST_VERZEICHNIS",
             QStringLiteral("Wählen Sie hier das Übergabeverzeichnis für LST-Dateien aus. "));
        // The field was created inside pfadFeld, so it is looked up by its object name in order to
        // get a tooltip. The name has to match the one passed in the call above; if it doesn't,
        // findChild returns null and the tooltip is left out without an error.
        if (auto* lst = b.seite()->findChild<QWidget*>(QStringLiteral("cdLST_PFAD")))
            lst->setToolTip(QStringLiteral("Verzeichnis des  beim Schachteln von Tops erzeugten LST-Files.\r\nWird zum "
                                           "Einlesen des Materialbedarfs u. der Zeiten gebraucht."));
        b.Edit("dbMaschinenName", QStringLiteral("Maschinen-Name"), "TRUMPF_MASCHINE");
        b.Edit("dbMaschinenTyp", QStringLiteral("Maschinen-Typ"), "TRUMPF_MASCHINE_TYP");
        b.Edit("dbSteuerungsname", QStringLiteral("Steuerung-Name"), "TRUMPF_STEUERUNG");
        b.Edit("dbSteuerungstyp", QStringLiteral("Steuerung-Typ"), "TRUMPF_STEUERUNG_TYP");
    }
}

// The first block mixes fields of its own with an embedded table under the same page title. The
// calls after it each name a page and, as a string, the class of the form belonging to it. Because
// the class is only a string, the compiler can't notice a wrong name or a renamed class.
void TFSystemEinstellung::seitenLagerUndMehr()
{
    {
        QWidget* seite = neueSeite(QStringLiteral("Buchungsgrund"));
        TSeitenbau b(seite, ds_System, m_parameter);
        b.Haken("wwCheckBox5", QStringLiteral("Minus-Bestand erlaubt"), "LAGERBESTANDMINUSERLAUBT");
        b.Haken("wwCheckBox6", QStringLiteral("Minus-Bestand -> Meldung"), "LAGERBESTANDMINUSMELDUNG");
        auto* lager = b.Combo("dbLager", QStringLiteral("Negativer Bestand"), "LAGER_NEGATIV_BESTAND", jaNeinEintraege());
        // Locked and hidden, so the negative stock is controlled on this page by the two check
        // boxes above alone.
        lager->setEnabled(false);
        lager->setVisible(false);
        b.Combo("cb6", QStringLiteral("Erfassung"), "LAGER_MODUS", {QStringLiteral("Barcode\t0"), QStringLiteral("Text\t1")});
        auto* prozent = b.PSpin("spin_MeldebestandProzent", QStringLiteral("% über Meldebestand"),
                                QStringLiteral("Meldebestand_Prozent"), 0, 1000);
        // The arrows move in steps of 5, but any whole number from 0 to 1000 can still be typed
        // in.
        prozent->setSingleStep(5);
        // Replaces the getter of the entry that was added last, so that the bare number is saved:
        // 15 becomes "15". This line must directly follow the PSpin call. A further parameter
        // field in between would be the last entry, and its value would be replaced by the
        // percentage.
        m_parameter.last().Wert = [prozent] { return QString::number(prozent->value()); };
        b.PHaken("chbx_LagerBuchungPersonErforderlich", QStringLiteral("Angabe Person erforderlich"),
                 QStringLiteral("Lager_Buchung_Person_Erforderlich"));
        // Uses the same title as the page built at the top of this block, so fields and table
        // belong to one topic. It comes after the fields.
        container(QStringLiteral("Buchungsgrund"), QStringLiteral("TFSystemEinstellungBuchGrund"));
    }
    container(QStringLiteral("Anwender"), QStringLiteral("TFSystemEinstellungUser"));
    container(QStringLiteral("Rabattgruppen"), QStringLiteral("TFSystemEinstellungRabattgruppen"));
    container(QStringLiteral("Versandarten"), QStringLiteral("TFSystemEinstellungVersandarten"));
    container(QStringLiteral("Lieferbedingungen"), QStringLiteral("TFSystemEinstellungLieferbedingung"));
    container(QStringLiteral("Zahlungsbedingung"), QStringLiteral("TFSystemEinstellungZahlungsbedingung"));
    container(QStringLiteral("FiBu-Konten"), QStringLiteral("TFSystemEinstellungFiBuKonten"));
    container(QStringLiteral("Ereignisse"), QStringLiteral("TFSystemEinstellungEreignisse"));
    container(QStringLiteral("Dokumentenarten"), QStringLiteral("TFSystemEinstellungDokuArten"));
    container(QStringLiteral("Formulare_Rubriken"), QStringLiteral("TFSystemEinstellungFormRubrik"));
    container(QStringLiteral("Artikeltypen"), QStringLiteral("TFSystemEinstellungArtikeltypen"));
    container(QStringLiteral("E-Mail Konteneinstellung"), QStringLiteral("TFSystemEinstellungEMailKonten"));
    container(QStringLiteral("Chargen"), QStringLiteral("TFSystemEinstellungChargen"));
    container(QStringLiteral("Barcode-Systemeinstellungen"), QStringLiteral("TFSystemEinstellungBarcodeSymbology"));
    container(QStringLiteral("Barcode-Zuordnungen"), QStringLiteral("TFSystemEinstellungBarcodeZuordnung"));
    container(QStringLiteral("Vorgang-Basiswerte"), QStringLiteral("TFSystemEinstellungVorgangBasisWerte"));
    container(QStringLiteral("Lieferscheintypen (Lieferschein an Kunde)"), QStringLiteral("TFSystem_Einstellung_LSKundeTypen"));
    {
        TSeitenbau b(neueSeite(QStringLiteral("Inventur")), ds_System, m_parameter);
        // The numbers are codes for the kinds of valuation and are valid for this list only. The
        // price from the last purchase order is 7 for articles but 4 for material in the next
        // combo, so the two parameters must not be read with a common table.
        b.PCombo("cbx_Inventur_LagerwertBerechnung_Artikel", QStringLiteral("Lagerwert der Artikel"),
                 QStringLiteral("Inventur_Auswertung_Lagerwert_Berechnung_Artikel"),
                 {QStringLiteral("Mittlerer Verkaufspreis\t0"), QStringLiteral("Herstellkosten aus Artikelstamm\t1"),
                  QStringLiteral("Verkaufspreis aus letztem Auftrag\t2"), QStringLiteral("Kalkulierter Einkaufspreis\t3"),
                  QStringLiteral("Aktueller allgemeiner Verkaufspreis\t4"), QStringLiteral("Aktueller allgemeiner Einkaufspreis\t5"),
                  QStringLiteral("Inventurpreis aus Artikelstamm\t6"), QStringLiteral("EK-Preis aus letzter Bestellung\t7"),
                  QStringLiteral("Herstellkosten aus Vorkalkulationsartikel\t8")});
        b.PCombo("cbx_Inventur_LagerwertBerechnung_Material", QStringLiteral("Lagerwert des Materials"),
                 QStringLiteral("Inventur_Auswertung_Lagerwert_Berechnung_Material"),
                 {QStringLiteral("Kalkulierter EK-Preis mit MGK\t0"), QStringLiteral("Kalkulierter EK-Preis ohne MGK\t1"),
                  QStringLiteral("Aktueller EK-Preis mit MGK\t2"), QStringLiteral("Aktueller EK-Preis ohne MGK\t3"),
                  QStringLiteral("EK-Preis aus letzter Bestellung\t4"), QStringLiteral("Wert des Formats mit MGK\t5"),
                  QStringLiteral("Wert des Formats ohne MGK\t6")});
        b.PCombo("dbc_InvBuchung_ZaehldatumZwischenspeichern", QStringLiteral("Zähldatum zwischenspeichern"),
                 QStringLiteral("InventurBuchung_Zaehldatum_Speichern"), jaNeinEintraege());
    }
}

// Builds one tab for sales and one for purchasing. For each document both show the header and
// footer text with buttons to change and remove it, and for follow-up documents also the choice of
// where the text comes from. The tables below drive this, so a new document needs a row there and
// room in re_Standardtext.
void TFSystemEinstellung::seitenTexte()
{
    QWidget* seite = neueSeite(QStringLiteral("Standard-Vorgabe Vor- und Nachspanntexte"));
    auto* reiter = benannt(new QTabWidget(seite), "pc_Texte");
    // The cast is unchecked and depends on neueSeite giving the page a vertical layout. A page
    // with another layout would make this line undefined behaviour.
    static_cast<QVBoxLayout*>(seite->layout())->addWidget(reiter);
    struct Dokument {
        // The number of the document type links everything: it is the first index of
        // re_Standardtext, it is passed to Do_TextbausteinSetzen and it finds the matching row of
        // the takeover table.
        int art;
        const char* bereich;
        const char* dokument;
        const char* titel;
    };
    // The numbers run from 0 to 6 across both tables without a gap or a repetition. Two rows with
    // the same number would share one slot in re_Standardtext, and the later text field would
    // displace the earlier one.
    const Dokument verkauf[] = {{0, "Verkauf", "Angebot", "Angebot"},
                                {1, "Verkauf", "Auftrag", "Auftrag"},
                                {2, "Verkauf", "Lieferschein", "Lieferschein an Kunde"},
                                {3, "Verkauf", "Rechnung", "Rechnung"}};
    // A delivery note occurs in sales and in purchasing. The number tells them apart, 2 and 6, and
    // the area in front keeps the object names distinct.
    const Dokument einkauf[] = {{4, "Einkauf", "Anfrage", "Anfrage"},
                                {5, "Einkauf", "Bestellung", "Bestellung"},
                                {6, "Einkauf", "Lieferschein", "Lieferschein an Lieferant"}};
    // the options of the follow-up documents: header and footer parameter,
    // text of the preceding document
    struct Uebernahme {
        // Refers to the document that receives the text, not to the one it is taken from.
        int art;
        const char* vorspann;
        const char* nachspann;
        const char* von;
    };
    // Quotation (0) and enquiry (4) have no row, because each is the first document of its chain
    // and has no predecessor. For them the loop below finds nothing and no radio buttons appear.
    const Uebernahme uebernahmen[] = {
        {1, "Verkauf_UebernahmeVorspann_AngebotNachAuftrag", "Verkauf_UebernahmeNachspann_AngebotNachAuftrag", "Aus dem Angebot"},
        {2, "Verkauf_UebernahmeVorspann_AuftragNachLieferschein", "Verkauf_UebernahmeNachspann_AuftragNachLieferschein",
         "Aus dem Auftrag"},
        {3, "Verkauf_UebernahmeVorspann_LieferscheinNachRechnung", "Verkauf_UebernahmeNachspann_LieferscheinNachRechnung",
         "Aus dem Lieferschein"},
        {5, "Einkauf_UebernahmeVorspann_AnfrageNachBestellung", "Einkauf_UebernahmeNachspann_AnfrageNachBestellung",
         "Aus der Anfrage"},
        {6, "Einkauf_UebernahmeVorspann_BestellungNachLieferschein", "Einkauf_UebernahmeNachspann_BestellungNachLieferschein",
         "Aus dem Bestellung"},
    };
    // Capturing by reference is fine here, since this helper runs only within the method. The
    // handlers created inside it outlive the method and so capture by value. The table is passed
    // as a pointer, which loses its length, hence the separate count.
    const auto bereich = [&](const QString& titel, const Dokument* doks, int anzahl) {
        auto* w = new QWidget(reiter);
        w->setObjectName(QStringLiteral("ts_") + titel);
        auto* raster = new QVBoxLayout(w);
        reiter->addTab(w, titel);
        for (int i = 0; i < anzahl; ++i) {
            const Dokument& d = doks[i];
            raster->addWidget(new QLabel(QStringLiteral("<b>") + QString::fromUtf8(d.titel) + QStringLiteral("</b>"), w));
            auto* zeile = new QHBoxLayout;
            // 1 stands for the header text and 2 for the footer text. Do_TextbausteinSetzen gets
            // this number unchanged, while the array index is one less.
            for (int text = 1; text <= 2; ++text) {
                const QString art = text == 1 ? QStringLiteral("Vorspann") : QStringLiteral("Nachspann");
                auto* spalte = new QVBoxLayout;
                spalte->addWidget(new QLabel(art + QStringLiteral("text"), w));
                auto* e = new QTextEdit(w);
                // The name is put together from area, document and kind of text, for example
                // re_VerkaufAngebotVorspann. Giving all parts to one arg call means that a percent
                // sign in one of them would not be taken for a placeholder.
                e->setObjectName(QStringLiteral("re_%1%2%3").arg(QLatin1String(d.bereich), QLatin1String(d.dokument), art));
                // The text can't be typed here; the two buttons below are the way to change it.
                e->setReadOnly(true);
                e->setMaximumHeight(70);
                // The field is remembered for the methods that fill it later. The footer of the
                // purchase order, for example, is at [5][1].
                re_Standardtext[d.art][text - 1] = e;
                spalte->addWidget(e);
                auto* knoepfe = new QHBoxLayout;
                // The first pass creates the button for changing, the second the one for deleting.
                // They differ in caption, in Set or Del in the object name and in the flag passed
                // to the handler.
                for (bool entfernen : {false, true}) {
                    auto* k = new QPushButton(entfernen ? QStringLiteral("Löschen") : QStringLiteral("Ändern"), w);
                    k->setObjectName(QStringLiteral("AGB%1%2%3%4")
                                         .arg(QLatin1String(d.bereich), QLatin1String(d.dokument),
                                              entfernen ? QStringLiteral("Del") : QStringLiteral("Set"), art));
                    // The number is copied because d refers to a table that exists only while this
                    // method runs. A handler that kept the reference would read memory that is no
                    // longer valid.
                    const int belegart = d.art;
                    connect(k, &QPushButton::clicked, this,
                            [this, belegart, text, entfernen] { Do_TextbausteinSetzen(belegart, text, entfernen); });
                    knoepfe->addWidget(k);
                }
                // where a follow-up document takes this text from
                for (const Uebernahme& u : uebernahmen) {
                    // The table has at most one row for each document, so the body runs once at
                    // most for each text.
                    if (u.art != d.art)
                        continue;
                    const QString parameter = QString::fromUtf8(text == 1 ? u.vorspann : u.nachspann);
                    // Header and footer each have their own pair, so one can come from the
                    // predecessor and the other from the system settings. The parameter name is
                    // part of both object names and thereby keeps them unique.
                    const TKnopfPaar paar = knopfPaar(w, QStringLiteral("rbn_System_") + parameter,
                                                      QStringLiteral("Aus den Systemeinstellungen"),
                                                      QStringLiteral("rbn_Vorgaenger_") + parameter,
                                                      QString::fromUtf8(u.von), Qt::Horizontal);
                    // The first button stands for the system settings, the second for the
                    // preceding document. A parameter that counts as J selects the second;
                    // everything else falls back to the system settings.
                    QRadioButton* system = paar.Erster;
                    QRadioButton* vorgaenger = paar.Zweiter;
                    (_Ist_J(_Gecachter_Parameter(parameter)) ? vorgaenger : system)->setChecked(true);
                    spalte->addWidget(paar.Box);
                    // Looking at one button is enough, as the other is its opposite. The small
                    // function is copied into each entry below, so several parameters can follow
                    // the same choice.
                    const auto wert = [vorgaenger] { return _JN_Aus_Bool(vorgaenger->isChecked()); };
                    const bool anfrage = u.art == 5;
                    // the purchase-order options are written first without a remark
                    if (anfrage)
                        m_parameter.append({parameter, QString(), wert});
                    // A purchase order thus has the same parameter twice in a row in the list,
                    // first with an empty second field and then with N. Both entries read the same
                    // button, so their values can't differ.
                    m_parameter.append({parameter, QStringLiteral("N"), wert});
                    // The choice for the invoice header is also written under a second name. This
                    // applies to the header only, the footer has no such counterpart. Both names
                    // get the same value on each save.
                    if (u.art == 3 && text == 1)
                        m_parameter.append({QStringLiteral("Rechnung_Vorspann_aus_Lieferschein"), QString(), wert});
                }
                // The buttons are added last, so they stand below the text and, where present,
                // below the choice of its source.
                spalte->addLayout(knoepfe);
                zeile->addLayout(spalte);
            }
            raster->addLayout(zeile);
        }
        raster->addStretch();
    };
    // The counts must equal the lengths of the two tables. A larger number would read past the
    // end, a smaller one would silently drop documents.
    bereich(QStringLiteral("Verkauf"), verkauf, 4);
    bereich(QStringLiteral("Einkauf"), einkauf, 3);
}

void TFSystemEinstellung::seitenAdministration()
{
    {
        TSeitenbau b(neueSeite(QStringLiteral("Administratoreinstellungen")), ds_System, m_parameter);
        b.Text(QStringLiteral("Cursorpositionierung"));
        // Only components of these classes are offered as a starting point for the cursor. The
        // names are those of the form's component classes and are compared as text, so they are
        // data and not identifiers of this program. The other three pickers use shorter lists of
        // their own.
        const QStringList eingaben{QStringLiteral("TEdit"),        QStringLiteral("TDBEdit"),     QStringLiteral("TqvcEdit"),
                                   QStringLiteral("TMemo"),        QStringLiteral("TDBMemo"),     QStringLiteral("TDBRichEdit"),
                                   QStringLiteral("TComboBox"),    QStringLiteral("TDBComboBox"), QStringLiteral("TDBLookupComboBox"),
                                   QStringLiteral("TwowDBGrid"),   QStringLiteral("TTreeView"),   QStringLiteral("TqvcComboBox")};
        fokusWahl(b, QStringLiteral("Artikelstamm"), "Artikelstamm", QStringLiteral("TFArtikel"), eingaben,
                  QStringLiteral("Artikelstamm_FocusControl"));
        fokusWahl(b, QStringLiteral("Liste der Vorkalkulationsartikel"), "VKArtikel", QStringLiteral("TFVkArtListe"),
                  arten({"TEdit", "TqvcEdit", "TComboBox", "TqvcComboBox", "TTreeView", "TwowDBGrid"}),
                  QStringLiteral("VKArtikel_Liste_FocusControl"));
        // This list has two date fields in addition, so here the cursor can also start in a date.
        fokusWahl(b, QStringLiteral("Bestellübersicht"), "Bestelluebersicht", QStringLiteral("TFOffBest"),
                  arten({"TEdit", "TqvcEdit", "TComboBox", "TqvcComboBox", "TDateTimePicker", "TqvcDatePicker", "TTreeView",
                         "TwowDBGrid"}),
                  QStringLiteral("Einkauf_Bestellueberischt_FocusControl"));
        fokusWahl(b, QStringLiteral("Auftragsliste"), "Auftragsliste", QStringLiteral("TFAufliste"),
                  arten({"TEdit", "TqvcEdit", "TComboBox", "TqvcComboBox", "TwowDBGrid"}),
                  QStringLiteral("Auftrag_Liste_FocusControl"));
    }
    {
        QWidget* seite = neueSeite(QStringLiteral("FiBu-Export"));
        TSeitenbau b(seite, ds_System, m_parameter);
        // The numbers are stored in FIBU_EXPORT. Two of them, 2 and 5, belong to DATEV and lead to
        // the same group of parameters below.
        auto* programm = b.Combo("lpFibuExport", QStringLiteral("FiBu-Programm"), "FIBU_EXPORT",
                                 {QStringLiteral("GDI-Fibu\t0"), QStringLiteral("Lexware\t1"), QStringLiteral("Datev\t2"),
                                  QStringLiteral("RHV\t3"), QStringLiteral("Logikhaus\t4"), QStringLiteral("DATEV 2017\t5")});
        // The order of the two pages is fixed: index 0 is the note that there are no parameters,
        // index 1 the DATEV fields. The display function switches by these numbers.
        auto* unter = benannt(new QStackedWidget(seite), "AdvOfficePager_FiBu");
        auto* keine = new QLabel(QStringLiteral("Keine Parameter verfügbar."), unter);
        keine->setObjectName(QStringLiteral("lbl_KeineParameter"));
        unter->addWidget(keine);
        auto* datev = benannt(new QWidget(unter), "ts_DATEV");
        unter->addWidget(datev);
        b.form()->addRow(unter);
        auto* df = new QFormLayout(datev);
        // The label has no text yet; the display function fills it with active or not active.
        auto* status = benannt(new QLabel(datev), "Lbl_DATEV_Status");
        df->addRow(QStringLiteral("DATEV-Referenzdaten"), status);
        df->addRow(QStringLiteral("Beraternummer"), fensterbau::dbFeld(datev, "ed_DatevBeraterNr", ds_System, "DATEVBERATERNR"));
        df->addRow(QStringLiteral("Mandantennummer"),
                   fensterbau::dbFeld(datev, "ed_DatevMandantenNr", ds_System, "DATEVMANDANTENNR"));
        df->addRow(QStringLiteral("Vorgabe Kostenkonto"),
                   fensterbau::dbFeld(datev, "ed_DatevDefaultKostKto", ds_System, "DATEVDEFAULTKOSTKTO"));
        df->addRow(QStringLiteral("Nächste Abrechnungsnummer (Eingang)"),
                   fensterbau::dbFeld(datev, "ed_DatevAbrechNrEk", ds_System, "DATEVABRECHNR_EK"));
        df->addRow(QStringLiteral("Vorgabe Erlöskonto"),
                   fensterbau::dbFeld(datev, "ed_DatevDefaultErloesKto", ds_System, "DATEVDEFAULTERLOESKTO"));
        df->addRow(QStringLiteral("Nächste Abrechnungsnummer (Ausgang)"),
                   fensterbau::dbFeld(datev, "ed_DatevAbrechNr", ds_System, "DATEVABRECHNR"));
        df->addRow(new QLabel(QStringLiteral("Nur für interne Zwecke. DATEV erhält seit neuer DATEV-Vorgehensweise immer "
                                             "Abrechnungsnummer = 1 übermittelt."),
                              datev));
        // These three fields aren't bound to a column and aren't entered in m_parameter. They show
        // paths from the ini file and are read-only, so this page doesn't save them.
        auto* ein = benannt(new QLineEdit(datev), "ed_DatevPfEinRech");
        auto* aus = benannt(new QLineEdit(datev), "ed_DatevPfAusRech");
        auto* pruef = benannt(new QLineEdit(datev), "ed_DatevPruefProgramm");
        for (QLineEdit* e : {ein, aus, pruef})
            e->setReadOnly(true);
        // The field stays hidden but is still filled with the others when a DATEV program is
        // chosen.
        pruef->setVisible(false);
        df->addRow(QStringLiteral("Exportverzeichnis Eingangsrechnungen"), ein);
        df->addRow(QStringLiteral("Exportverzeichnis Ausgangsrechnungen"), aus);
        df->addRow(pruef);
        // Built by hand because it belongs in the form of the DATEV page and not in that of the
        // builder. Loading the value and registering the parameter, further down, therefore have
        // to be done here as well, and both must use the same name.
        auto* beleg2 = new QCheckBox(QStringLiteral("Feld BELEG2 mit Zieldatum / Fälligkeitsdatum befüllen"), datev);
        beleg2->setObjectName(QStringLiteral("chbx_BELEG2ZieldatumSchreiben"));
        beleg2->setChecked(_Ist_J(_Gecachter_Parameter(QStringLiteral("Datev2017_Belegfeld2_Zieldatum_Schreiben"))));
        df->addRow(beleg2);
        m_parameter.append({QStringLiteral("Datev2017_Belegfeld2_Zieldatum_Schreiben"),
                            QStringLiteral("BELEG2-Feld für Datev 2017 mit Zieldatum befüllen (ja/nein)"),
                            [beleg2] { return _JN_Aus_Bool(beleg2->isChecked()); }});
        // the chosen program: shown at once and put into the core's setting
        m_fibuAnzeigen = [programm, unter, datev, status, ein, aus, pruef] {
            // The value behind the tab is used and not the position, so the entries could be
            // reordered. Without a choice the number is -1, which matches no program: the note
            // appears and the DATEV page is locked.
            const int nr = programm->currentIndex() < 0 ? -1 : programm->itemValue(programm->currentIndex()).toInt();
            const bool istDatev = nr == 2 || nr == 5;
            unter->setCurrentIndex(istDatev ? 1 : 0);
            datev->setEnabled(istDatev);
            status->setText(istDatev ? QStringLiteral("Datev-Schnittstelle (aktiv)")
                                     : QStringLiteral("Datev-Schnittstelle (nicht aktiv)"));
            // The file is read again on each display, so changed paths show up without reopening
            // the dialog. For other programs, or without a file name, the fields keep their former
            // content; for other programs they aren't visible anyway.
            if (istDatev && !Ini_Datei.isEmpty()) {
                const mv::win::IniFile ini(Ini_Datei);
                // The empty text at the end is the fallback for a missing key, so an old path
                // doesn't remain in the field.
                ein->setText(ini.readString(QStringLiteral("Haupt"), QStringLiteral("DatevPfEinRech"), QString()));
                aus->setText(ini.readString(QStringLiteral("Haupt"), QStringLiteral("DatevPfAusRech"), QString()));
                pruef->setText(ini.readString(QStringLiteral("Haupt"), QStringLiteral("DatevPruefProgramm"), QString()));
            }
        };
        // activated is sent only when the user chooses an entry, so filling the combo from the
        // record never changes the global setting. The new number applies there at once, before
        // anything is saved.
        connect(programm, &QComboBox::activated, this, [this, programm] {
            // The check covers the case that the global data object doesn't exist; the display is
            // then still updated.
            if (_dataGlobal && programm->currentIndex() >= 0)
                _dataGlobal->FIBU_EXPORT = programm->itemValue(programm->currentIndex()).toInt();
            m_fibuAnzeigen();
        });
        // Covers changes made by code, such as when a record is loaded. A new choice by the user
        // sends both signals, and the display then runs twice, with the same result. This method
        // doesn't call it directly, so until the first change the stack stays on its first page,
        // the note.
        connect(programm, &QComboBox::currentIndexChanged, this, [this] { m_fibuAnzeigen(); });
    }
}
