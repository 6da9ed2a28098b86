/*
 * Implements the article search window, which can also serve as a picker for other forms, together
 * with a tickable list of article types. The constructor builds and wires the controls, FormCreate
 * fills the lookups, and doShow decides whether the previous view is kept or the filters start
 * fresh. A search goes through the refresh of the base class: Abfrage_Bilden turns the controls
 * into SQL and values, and Geladen brings buttons, hint and focus into line with the rows. Two
 * flags steer this: m_init silences change handlers while code sets controls, and m_zeigen holds
 * back the query when a kept view is shown again. doClose hides the window instead of destroying
 * it, so state left in the controls reaches the next showing unless it is reset.
 */
#include "articles/artikelform/fartliste.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

#include "articles/daten/dataartikel.h"
#include "components/grid/dbgrid.h"
#include "core/data/aenderungen.h"
#include "core/data/dataglobal.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularstarter.h"
#include "output/print/datareport.h"
#include "output/print/tempdruckanzeige.h"
#include "output/print/druckknopf.h"
#include "output/print/raveprintdialog.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/report/project.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/waitcursor.h"
#include "core/forms/fehlermeldung.h"

using fensterbau::benannt;
using mv::vcl::messageDlg;
using mv::vcl::MsgType;

// --- the type list ------------------------------------------------------------------------------

QString TArtikeltypListe::text() const
{
    // Ticked captions come out quoted and comma separated: with A and C ticked the result is 'A',
    // 'C'. Nothing ticked gives an empty string. These are the visible descriptions; the type
    // codes used for searching come from Codes().
    QStringList l;
    for (int i = 0; i < count(); ++i)
        if (item(i)->checkState() == Qt::Checked)
            l << QLatin1Char('\'') + item(i)->text() + QLatin1Char('\'');
    return l.join(QStringLiteral(", "));
}

// Counterpart of text(): an entry is ticked when its caption occurs in the string with its quotes.
// The quotes keep a caption AB from matching inside 'ABC'. Entries not named are unticked, so an
// empty string clears the list, and names without an entry have no effect.
void TArtikeltypListe::setText(const QString& text)
{
    for (int i = 0; i < count(); ++i)
        item(i)->setCheckState(text.contains(QLatin1Char('\'') + item(i)->text() + QLatin1Char('\'')) ? Qt::Checked
                                                                                                      : Qt::Unchecked);
}

// Returns the codes that lookupsLaden stored under Qt::UserRole, not the captions. An empty list
// means that nothing is ticked.
QStringList TArtikeltypListe::Codes() const
{
    QStringList l;
    for (int i = 0; i < count(); ++i)
        if (item(i)->checkState() == Qt::Checked)
            l << item(i)->data(Qt::UserRole).toString();
    return l;
}

void TArtikeltypListe::Keine()
{
    for (int i = 0; i < count(); ++i)
        item(i)->setCheckState(Qt::Unchecked);
}

// --- the list -------------------------------------------------------------------------------------

TFArtListe::TFArtListe(QWidget* owner) : TFListenfenster(owner)
{
    Liste_Einrichten(QStringLiteral("TFArtListe"), QStringLiteral("Übersicht über Artikel"));
    setObjectName(QStringLiteral("TFArtListe"));
    resize(1100, 700);
    ta_Liste->setObjectName(QStringLiteral("ta_View"));
    qry_Liste->setObjectName(QStringLiteral("QArtikel"));
    ds_Liste->setObjectName(QStringLiteral("dsArtikel"));
    grd_Liste->setObjectName(QStringLiteral("brArtikel"));
    btn_Aktualisieren->setObjectName(QStringLiteral("BtSQLSuche"));
    // the key only: an article is not deleted from its list
    Schluessel_Setzen(QString(), QStringLiteral("ARTIKELNR"));
    Beobachten<aenderung::Artikel>();
    Auswahl_Einrichten(false, QString(), QString(), "btn_Uebernehmen", "btn_Schliessen");
    aufbauen();
}

TFArtListe::~TFArtListe() = default;

// Runs from the constructor, before any data is read: cb_Kunde, cb_Lieferant and cblArtikeltyp
// stay empty here and get their entries in lookupsLaden. Signals are connected near the end, after
// the fixed combo boxes have been filled.
void TFArtListe::aufbauen()
{
    auto* felder = new QWidget(this);
    felder->setObjectName(QStringLiteral("pnl_Felder"));
    auto* filter = new QGridLayout(felder);
    filter->setContentsMargins(0, 0, 0, 0);
    auto feld = [felder](const char* name) { return benannt(new QLineEdit(felder), name); };
    edt_ArtikelNr = feld("edt_ArtikelNr");
    chk_ExakteSuche = benannt(new QCheckBox(QStringLiteral("Exakte Suche"), felder), "chk_ExakteSuche");
    edt_Bezeichnung = feld("edt_Bezeichnung");
    edt_IdentNr = feld("edt_IdentNr");
    edt_ArtikelNrFremd = feld("edt_ArtikelNrFremd");
    edt_Aenderungsnummer = feld("edt_Aenderungsnummer");
    edKundenNr = feld("edKundenNr");
    cb_Kunde = benannt(new QComboBox(felder), "cb_Kunde");
    cb_Lieferant = benannt(new QComboBox(felder), "cb_Lieferant");
    cb_Fertigung = benannt(new QComboBox(felder), "cb_Fertigung");
    // The order of the entries matters, because Filter() hands on the index and not the text: 0 is
    // "Alle", 1 is "M", 2 is "F" and 3 stands for articles without a mark.
    cb_Fertigung->addItems({QStringLiteral("Alle"), QStringLiteral("M"), QStringLiteral("F"),
                            QStringLiteral("<ohne Kennzeichen>")});
    cblArtikeltyp = benannt(new TArtikeltypListe(felder), "cblArtikeltyp");
    cblArtikeltyp->setMaximumHeight(90);
    auto* lblNr = benannt(new QLabel(QStringLiteral("Artikelnummer%"), felder), "lbl_ArtikelNr");
    // r is the grid row shared by both halves: columns 0 to 2 hold the left half, columns 3 and 4
    // the right half.
    int r = 0;
    filter->addWidget(lblNr, r, 0);
    filter->addWidget(edt_ArtikelNr, r, 1);
    filter->addWidget(chk_ExakteSuche, r, 2);
    filter->addWidget(new QLabel(QStringLiteral("Bezeichnung"), felder), r, 3);
    filter->addWidget(edt_Bezeichnung, r, 4);
    ++r;
    filter->addWidget(new QLabel(QStringLiteral("Zeichnungs-/Ident-Nr."), felder), r, 0);
    filter->addWidget(edt_IdentNr, r, 1);
    filter->addWidget(new QLabel(QStringLiteral("Kundenartikelnummer"), felder), r, 3);
    filter->addWidget(edt_ArtikelNrFremd, r, 4);
    ++r;
    filter->addWidget(new QLabel(QStringLiteral("Änderungsnummer"), felder), r, 0);
    filter->addWidget(edt_Aenderungsnummer, r, 1);
    filter->addWidget(new QLabel(QStringLiteral("Kennzeichen Fertigung"), felder), r, 3);
    filter->addWidget(cb_Fertigung, r, 4);
    ++r;
    filter->addWidget(new QLabel(QStringLiteral("Kunde"), felder), r, 0);
    auto* kunde = new QHBoxLayout;
    kunde->addWidget(edKundenNr);
    kunde->addWidget(cb_Kunde, 1);
    filter->addLayout(kunde, r, 1, 1, 2);
    filter->addWidget(new QLabel(QStringLiteral("Lieferant"), felder), r, 3);
    filter->addWidget(cb_Lieferant, r, 4);
    ++r;
    filter->addWidget(new QLabel(QStringLiteral("Artikeltyp"), felder), r, 0);
    filter->addWidget(cblArtikeltyp, r, 1, 1, 2);
    cb_Sortierfeld = benannt(new QComboBox(felder), "cb_Sortierfeld");
    // The index goes into the filter as Sortierfeld. doShow clamps the stored default to 0 to 2,
    // so a further entry here needs a wider bound there.
    cb_Sortierfeld->addItems({QStringLiteral("Eingabe"), QStringLiteral("Artikelnummer"),
                              QStringLiteral("Artikelbezeichnung")});
    cb_Sortierrichtung = benannt(new QComboBox(felder), "cb_Sortierrichtung");
    // Index 1 is descending; doShow and Filter() rely on this order.
    cb_Sortierrichtung->addItems({QStringLiteral("Aufsteigend"), QStringLiteral("Absteigend")});
    auto* sort = new QHBoxLayout;
    sort->addWidget(cb_Sortierfeld);
    sort->addWidget(cb_Sortierrichtung);
    filter->addWidget(new QLabel(QStringLiteral("Sortierung"), felder), r, 3);
    filter->addLayout(sort, r, 4);
    filter->setColumnStretch(1, 1);
    filter->setColumnStretch(4, 1);
    // the fields in the filter row ("Aktualisieren" after them), the list's
    // own controls in a row below
    Filterfeld(QString(), felder);

    QBoxLayout* knopfzeile = Filterzeile_Neu();
    btClearFilter = fensterbau::knopf(pnl_Filter, QStringLiteral("btClearFilter"), QStringLiteral("Filter löschen"));
    cbListe_Speichern =
        benannt(new QCheckBox(QStringLiteral("Ansicht zwischenspeichern"), pnl_Filter), "cbListe_Speichern");
    lbl_Anzahl = benannt(new QLabel(QStringLiteral("Anzahl Artikel: (noch nicht berechnet)"), pnl_Filter), "lbl_Anzahl");
    // a search leaves the count open; this button writes it
    BtAnzahlArtikel =
        fensterbau::knopf(pnl_Filter, QStringLiteral("btAnzahlArtikel"), QStringLiteral("Anzahl Artikel"));
    knopfzeile->addWidget(btClearFilter);
    knopfzeile->addWidget(cbListe_Speichern);
    knopfzeile->addStretch(1);
    knopfzeile->addWidget(BtAnzahlArtikel);
    knopfzeile->addWidget(lbl_Anzahl);
    // Stays hidden until Geladen has a hint to show, and Abfrage_Bilden hides it again before the
    // next search.
    lbl_OptimierterFilterHinweis = benannt(new QLabel(pnl_Filter), "lbl_OptimierterFilterHinweis");
    lbl_OptimierterFilterHinweis->setVisible(false);
    Filterzeile_Neu()->addWidget(lbl_OptimierterFilterHinweis);

    Baum = benannt(new QTreeWidget(this), "Baum");
    Baum->setHeaderHidden(true);
    Seitenbereich_Setzen(Baum);
    Spalte(QStringLiteral("ARTIKELNR"), QStringLiteral("Artikelnummer"));
    Spalte(QStringLiteral("AENDINDEX"), QStringLiteral("Änderungsindex"));
    Spalte(QStringLiteral("AENDERUNGSNUMMER"), QStringLiteral("Änderungsnummer"));
    Spalte(QStringLiteral("ARTIKELBEZ"), QStringLiteral("Artikelbezeichnung"));
    Spalte(QStringLiteral("ARTIKEL_TYP"), QStringLiteral("Artikeltyp"));
    Spalte(QStringLiteral("IDENTNR"), QStringLiteral("Zeichnungs-/Ident-Nummer"));
    Spalte(QStringLiteral("ARTIKELNR_FREMD"), QStringLiteral("Kundenartikelnummer"));
    // read by the print and the hand-over, not shown
    for (const char* f : {"GESPERRT", "TYP", "MEHNR", "NUMMER"})
        Spalte(QLatin1String(f), QLatin1String(f), 1)->SetVisible(false);
    grd_Liste->SetDataCache(true);

    // "Artikel neu anlegen" first in the button row
    BtNeuArtikel = fensterbau::knopf(ip_Fuss, QStringLiteral("BtNeuArtikel"), QStringLiteral("Artikel neu anlegen"));
    Knopfleiste()->insertWidget(0, BtNeuArtikel);

    // Connects a button to a parameterless method of this class: a is a member pointer, called on
    // this list inside mv::vcl::guarded.
    auto handeln = [this](QPushButton* b, void (TFArtListe::*a)()) {
        connect(b, &QPushButton::clicked, this, [this, a] { mv::vcl::guarded([this, a] { (this->*a)(); }); });
    };
    handeln(btClearFilter, &TFArtListe::_Filter_Loeschen);
    handeln(BtNeuArtikel, &TFArtListe::_Neu_Anlegen);
    handeln(BtAnzahlArtikel, &TFArtListe::_Anzahl_Zeigen);
    // "Drucken" prints every listed article through the print button
    Aktion_Anbieten(Action_Drucken, true);
    // Removes whatever already links this action to this window, so that one click does not run a
    // second handler as well. It has to come before the connect below, which it would otherwise
    // undo.
    disconnect(Action_Drucken, &QAction::triggered, this, nullptr);
    connect(Action_Drucken, &QAction::triggered, this, [this] { mv::vcl::guarded([this] { _Drucken(); }); });
    // the listed articles under one print id, the first one names the
    // record of the output history
    m_druck = new TDruckknopf(this);
    // Describes the print run. The check for an open query with rows comes first because the
    // article number is read from a record further down; without rows the run is refused with
    // false.
    m_druck->Lauf = [this](TDruckLauf& l) {
        if (!QArtikel->active() || QArtikel->isEmpty())
            return false;
        l.Berichte = {QStringLiteral("Artikelliste;1")};
        l.Formular = QStringLiteral("TFArtListe");
        l.SatzID = QArtikel->fieldByName(QStringLiteral("ARTIKELNR")).asString();
        return true;
    };
    // Collects NUMMER from the grid row by row, so the print covers the rows listed at that
    // moment. The numbers are stored as a temporary print set, and its id goes to the report both
    // in the settings object, if there is one, and as the parameter iDRUCKID. m_druckId keeps the
    // id until the dialog ends.
    m_druck->Vorbereiten = [this](mv::report::Project& projekt, TRaveReportSettingsObject* daten) {
        QStringList nummern;
        for (int i = 0; i < brArtikel->Count(); ++i)
            nummern << brArtikel->GetAsStringByIndex(i, QStringLiteral("NUMMER")).trimmed();
        if (_dataReport)
            m_druckId = _TempDruck_Id(_dataReport->_Selected_To_TempDruck(nummern));
        if (daten)
            daten->DruckID = m_druckId;
        projekt.setParameter(QStringLiteral("iDRUCKID"), m_druckId);
    };
    // Deletes the temporary print set when the print dialog ends. Setting the id to 0 afterwards
    // keeps a second ending from deleting the same set again, and an id of 0 or less is not sent
    // to the database.
    m_druck->Dialog()->OnEnding = [this](TRavePrintDialog&) {
        if (_dataReport && m_druckId > 0)
            _TempDruck_Geloescht(_dataReport->_TempDruck_Delete(m_druckId));
        m_druckId = 0;
    };
    for (QLineEdit* e : {edt_ArtikelNr, edt_Bezeichnung, edt_IdentNr, edt_ArtikelNrFremd, edt_Aenderungsnummer})
        connect(e, &QLineEdit::returnPressed, this, [this] { mv::vcl::guarded([this] { _Artikel_Suchen(); }); });
    // The percent sign in the label shows that the number is matched by its beginning; it
    // disappears for the exact search. Toggling the box searches at once.
    connect(chk_ExakteSuche, &QCheckBox::toggled, this, [this, lblNr](bool an) {
        lblNr->setText(an ? QStringLiteral("Artikelnummer") : QStringLiteral("Artikelnummer%"));
        mv::vcl::guarded([this] { _Artikel_Suchen(); });
    });
    // The selection also changes when lookupsLaden empties the tree or doShow clears the
    // selection. m_init is set during both, so that they do not start a search of their own.
    connect(Baum, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (!m_init)
            mv::vcl::guarded([this] { _Artikel_Suchen(); });
    });
    // Connected after the entries were added, since filling an empty combo box already emits
    // currentIndexChanged and would start a search during construction. Later changes made by
    // doShow are held back by m_init.
    for (QComboBox* c : {cb_Sortierfeld, cb_Sortierrichtung})
        connect(c, &QComboBox::currentIndexChanged, this, [this] {
            if (!m_init)
                mv::vcl::guarded([this] { _Artikel_Suchen(); });
        });
    // the customer number and its lookup follow each other
    connect(cb_Kunde, &QComboBox::activated, this, [this](int i) {
        edKundenNr->setText(cb_Kunde->itemData(i).toString());
        cb_Lieferant->setCurrentIndex(0);
    });
    connect(cb_Lieferant, &QComboBox::activated, this, [this](int i) {
        if (i > 0) {
            cb_Kunde->setCurrentIndex(0);
            edKundenNr->clear();
        }
    });
    // A typed number has to match the data of an entry in cb_Kunde exactly, which is why it is
    // trimmed here and in lookupsLaden. An empty or unknown number clears the field and selects
    // the blank entry, so no unknown customer reaches the filter.
    connect(edKundenNr, &QLineEdit::editingFinished, this, [this] {
        edKundenNr->setText(edKundenNr->text().trimmed());
        const int i = cb_Kunde->findData(edKundenNr->text());
        if (edKundenNr->text().isEmpty() || i < 0) {
            edKundenNr->clear();
            cb_Kunde->setCurrentIndex(0);
        } else {
            cb_Kunde->setCurrentIndex(i);
        }
    });
    auto* menue = new QMenu(this);
    QAction* csv = menue->addAction(QStringLiteral("CSV-Export"));
    csv->setObjectName(QStringLiteral("pmi_CSVExport"));
    connect(csv, &QAction::triggered, this, [this] { mv::vcl::guarded([this] { _CSV_Export(); }); });
    grd_Liste->PopupMenu = menue;
}

// The base class goes first, then the transaction is started if it is not yet active, because the
// lookups read through it. A failed start does not stop the window from being created. knoepfe()
// comes last and sets the buttons for a list that may not have been read yet.
void TFArtListe::FormCreate()
{
    Artikelliste_Erzeugt = true;
    TFListenfenster::FormCreate();
    try {
        if (!ta_View->active())
            ta_View->start();
    } catch (const std::exception&) {
        // without a connection the first read of the list reports it
    }
    lookupsLaden();
    knoepfe();
}

// Fills customers, suppliers, article types and the group tree. The three queries share one try
// block: if the first one fails, the later lists stay empty, but the tree is still filled and the
// window remains usable.
void TFArtListe::lookupsLaden()
{
    // Set for the whole refill, because emptying the tree can change its selection. The exceptions
    // of the queries are caught below, so they cannot skip the reset at the end.
    m_init = true;
    cb_Kunde->clear();
    // Index 0 is a blank entry in both boxes and means no restriction. Code elsewhere resets them
    // with setCurrentIndex(0) and depends on it. The supplier's blank entry carries 0, which
    // arrives in the filter as LiefNr 0.
    cb_Kunde->addItem(QString(), QString());
    cb_Lieferant->clear();
    cb_Lieferant->addItem(QString(), 0);
    cblArtikeltyp->clear();
    try {
        // One query object serves all three lookups in turn; it is closed before it gets its next
        // statement, and the unique_ptr releases it even when a read throws.
        auto q = std::make_unique<mv::db::Query>(nullptr, ta_View);
        fensterbau::anbinden({}, {q.get()});
        q->setSql(QStringLiteral("select k.SUCHNAME, k.PLZ_ORT, k.KUNDENNR from KUNDEN k order by k.SUCHNAME"));
        q->open();
        for (; !q->eof(); q->next())
            cb_Kunde->addItem(q->fieldByName(QStringLiteral("SUCHNAME")).asString() + QStringLiteral("  ")
                                  + q->fieldByName(QStringLiteral("PLZ_ORT")).asString(),
                              q->fieldByName(QStringLiteral("KUNDENNR")).asString().trimmed());
        q->close();
        q->setSql(QStringLiteral("select l.SUCHNAME, l.LIEFNR from LIEFERST l order by l.SUCHNAME"));
        q->open();
        for (; !q->eof(); q->next())
            cb_Lieferant->addItem(q->fieldByName(QStringLiteral("SUCHNAME")).asString(),
                                  q->fieldByName(QStringLiteral("LIEFNR")).asInteger());
        q->close();
        q->setSql(QStringLiteral("select t.ARTIKELTYP, t.ARTIKELTYPBEZEICHNUNG from ARTIKELTYP t where t.NUMMER > 0 "
                                 "order by t.ARTIKELTYPBEZEICHNUNG"));
        q->open();
        for (; !q->eof(); q->next()) {
            // Passing the list as parent appends the item and makes the list its owner, so it is
            // not deleted here.
            auto* it = new QListWidgetItem(q->fieldByName(QStringLiteral("ARTIKELTYPBEZEICHNUNG")).asString(),
                                           cblArtikeltyp);
            it->setData(Qt::UserRole, q->fieldByName(QStringLiteral("ARTIKELTYP")).asString().trimmed());
            it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
            // Needed even for an unticked entry: Qt draws a check box only once an item has a
            // check state.
            it->setCheckState(Qt::Unchecked);
        }
        q->close();
    } catch (const std::exception& ex) {
        if (_dataGlobal)
            _Fehlermeldung(QStringLiteral("TFArtListe.FormCreate()"),
                                        QStringLiteral("Problem beim Öffnen "), QString(), &ex);
    }
    Baum->clear();
    if (_dataArtikel)
        _Ergebnis_Zeigen(_dataArtikel->_Warengruppen_Baum_Fuellen(Baum), QStringLiteral("T_dataBasisdaten._Gruppenbaum_Fuellen()"));
    m_init = false;
}

// Prepares each showing in a fixed order: drop the old choice, reset the filters or keep them, let
// the base class show the window, then apply the restrictions of a pure picker. The article number
// is emptied in both cases, also for a kept view.
void TFArtListe::doShow()
{
    // the list is kept between picks: each showing starts without a choice
    _Auswahl_Zuruecknehmen(this);
    m_artikeltyp.clear();
    edt_ArtikelNr->clear();
    // The filters are reset unless the user keeps the view or ZuruecksetzenBeimZeigen was set to
    // false before this showing. doClose sets that flag back to true, so switching it off lasts
    // for one showing.
    const bool zuruecksetzen = !cbListe_Speichern->isChecked() && ZuruecksetzenBeimZeigen;
    // article types a caller ticked before showing (the list's own ticks
    // were let go on closing) narrow the reset list
    const QString typen = zuruecksetzen ? cblArtikeltyp->text() : QString();
    if (zuruecksetzen) {
        m_init = true;
        _Filter_Loeschen();
        cblArtikeltyp->setText(typen);
        Baum->clearSelection();
        // A stored sort field outside the list is pulled to the nearest entry: 5 becomes 2 and -1
        // becomes 0. Without _dataGlobal the first entry is used.
        cb_Sortierfeld->setCurrentIndex(_dataGlobal ? qBound(0, _dataGlobal->ARTIKELLISTE_SORTIERFELD, 2) : 0);
        cb_Sortierrichtung->setCurrentIndex(_dataGlobal && _dataGlobal->ARTIKELLISTE_SORTIERRICHTUNG == 1 ? 1 : 0);
        m_init = false;
    }
    // the kit reads the picker's rows when it is shown: only with the
    // filters reset, a kept view stays as it was
    m_zeigen = !zuruecksetzen;
    TFListenfenster::doShow();
    m_zeigen = false;
    // A pure picker offers neither keeping the view nor creating an article. doClose enables both
    // controls again for the next caller.
    if (NurAuswahl) {
        ZuruecksetzenBeimZeigen = false;
        cbListe_Speichern->setChecked(false);
        cbListe_Speichern->setEnabled(false);
        BtNeuArtikel->setEnabled(false);
    }
    edt_ArtikelNr->setFocus();
}

void TFArtListe::doClose(mv::vcl::CloseAction& action)
{
    // a view not kept lets its type ticks go: what is ticked at the next
    // showing is a caller's preset
    if (!cbListe_Speichern->isChecked())
        cblArtikeltyp->Keine();
    // The settings for one showing go back to their defaults here, so a caller has to set
    // NurAuswahl before every showing, not once.
    ZuruecksetzenBeimZeigen = true;
    NurAuswahl = false;
    cbListe_Speichern->setEnabled(true);
    BtNeuArtikel->setEnabled(true);
    // hidden with its rows: the list's query stays open for the next showing
    TFQuorForm_MV::doClose(action);
    // Set after the base call so that Hide wins over whatever that call left in action.
    action = mv::vcl::CloseAction::Hide;
}

void TFArtListe::doDestroy()
{
    Artikelliste_Erzeugt = false;
    TFListenfenster::doDestroy();
}

// Reads the controls into one filter record without changing them. It is not a plain getter,
// though: a selected group makes it read the subgroups through _dataArtikel, and the outcome of
// that read is passed to _Ergebnis_Zeigen.
TArtikelFilter TFArtListe::Filter() const
{
    TArtikelFilter f;
    f.ArtikelNr = edt_ArtikelNr->text();
    f.Exakt = chk_ExakteSuche->isChecked();
    f.Bezeichnung = edt_Bezeichnung->text();
    f.KundenNr = edKundenNr->text().trimmed();
    f.LiefNr = cb_Lieferant->currentData().toInt();
    f.IdentNr = edt_IdentNr->text();
    f.ArtikelNrFremd = edt_ArtikelNrFremd->text();
    f.Aenderungsnummer = edt_Aenderungsnummer->text();
    // A combo box without a current entry reports -1, which counts as "Alle" here.
    f.Fertigung = cb_Fertigung->currentIndex() < 0 ? 0 : cb_Fertigung->currentIndex();
    f.Typen = cblArtikeltyp->Codes();
    const QList<QTreeWidgetItem*> wahl = Baum->selectedItems();
    if (!wahl.isEmpty() && _dataArtikel) {
        const int gruppe = wahl.first()->data(0, Qt::UserRole).toInt();
        // the group alone when its subgroups cannot be read (the user is told)
        const TErgebnis<QList<int>> gruppen = _dataArtikel->_Warengruppe_Nummern_Mit_Untergruppen(gruppe);
        _Ergebnis_Zeigen(gruppen, QStringLiteral("T_dataBasisdaten._Gruppenbaum()"));
        // If the subgroups of group 12, say, cannot be read, the filter holds just 12. The search
        // stays narrowed instead of running over all groups.
        f.Gruppen = gruppen.wertOder({gruppe});
    }
    f.Sortierfeld = cb_Sortierfeld->currentIndex();
    f.Sortierrichtung = cb_Sortierrichtung->currentIndex();
    return f;
}

void TFArtListe::_Artikel_Suchen()
{
    Aktualisieren();
}

// Called for the statement of the next read; false means that no statement is supplied. Besides
// building the SQL it resets the display, since the old count and hint no longer fit the coming
// rows.
bool TFArtListe::Abfrage_Bilden(QString& Sql, QVariantMap& Werte)
{
    if (m_zeigen)
        return false;
    lbl_OptimierterFilterHinweis->setVisible(false);
    lbl_Anzahl->setText(QStringLiteral("Anzahl Artikel: (noch nicht berechnet)"));
    // Trimmed in the field itself and before Filter() is called, because Filter() takes these two
    // texts as they stand. The user also sees the number that is really searched.
    edt_ArtikelNr->setText(edt_ArtikelNr->text().trimmed());
    edt_ArtikelNrFremd->setText(edt_ArtikelNrFremd->text().trimmed());
    const TArtikelFilter f = Filter();
    m_gesamt = Artikelsuche_Anzahl(_dataGlobal ? _dataGlobal->Artikelliste_Default_Anzahl_Artikel : QString());
    // Cleared before the call, so that a hint left over from an earlier search cannot survive;
    // Limit() receives the flag and Geladen reads it once the rows are there.
    m_hinweis = false;
    const int limit = m_limit.Limit(f.Ungefiltert(), m_gesamt, m_hinweis);
    const TSqlAbfrage a = Artikelsuche_Sql(f, limit);
    Sql = a.Sql;
    Werte = a.Werte;
    return true;
}

// Brings the window into line with the rows just read. The hint flag is used up here, so it shows
// once per search, and the buttons are set before the focus moves.
void TFArtListe::Geladen()
{
    m_anzahl = QArtikel->active() ? QArtikel->recordCount() : 0;
    if (m_hinweis) {
        lbl_OptimierterFilterHinweis->setText(Artikelsuche_Hinweis(m_gesamt));
        lbl_OptimierterFilterHinweis->setVisible(true);
    }
    m_hinweis = false;
    knoepfe();
    if (isVisible())
        brArtikel->setFocus();
    // Comes after the focus on the grid and overrides it: a search without a hit leads straight to
    // "Artikel neu anlegen". A pure picker is left out because that button is disabled there.
    if (m_anzahl == 0 && !NurAuswahl && isVisible())
        BtNeuArtikel->setFocus();
}

void TFArtListe::_Anzahl_Zeigen()
{
    lbl_Anzahl->setText(QStringLiteral("Anzahl Artikel: %1").arg(QArtikel->active() ? QArtikel->recordCount() : 0));
}

void TFArtListe::Aenderung_Gemeldet(const TAenderung& Aenderung)
{
    // an article saved or deleted elsewhere shows at once in a list already searched
    if (QArtikel->active())
        TFListenfenster::Aenderung_Gemeldet(Aenderung);
}

// Taking over and printing need at least one row. isEmpty() is asked only on an open query.
// Auswahl_Zulassen and Auswahl_Uebergeben read the record without checking for one, so they depend
// on this.
void TFArtListe::knoepfe()
{
    const bool zeilen = QArtikel->active() && !QArtikel->isEmpty();
    Aktion_Freigeben(Action_Uebernehmen, zeilen);
    Aktion_Freigeben(Action_Drucken, zeilen);
}

void TFArtListe::_Uebernehmen()
{
    Uebernehmen();
}

// Lets an article through unless GESPERRT is "J", in which case the user has to confirm. On "Nein"
// the window still closes with mrOk but with the choice withdrawn, so a caller has to look at the
// choice itself and not just at the modal result.
bool TFArtListe::Auswahl_Zulassen()
{
    if (QArtikel->fieldByName(QStringLiteral("GESPERRT")).asString() != QLatin1String("J"))
        return true;
    if (messageDlg(QStringLiteral("Achtung: Der Artikel wurde gesperrt!\r\nArtikel dennoch auswählen?"),
                   MsgType::Warning, mv::vcl::mbYesNo)
        == mv::vcl::mrYes)
        return true;
    // "Nein" closes the list without an article
    _Auswahl_Zuruecknehmen(this);
    m_artikeltyp.clear();
    setModalResult(mv::vcl::mrOk);
    close();
    return false;
}

// Hands number, description and MEHNR of the current record to the caller and keeps TYP in
// m_artikeltyp. MEHNR and TYP come from columns that are hidden in the grid but still have to be
// in the query.
void TFArtListe::Auswahl_Uebergeben()
{
    const auto f = [this](const char* n) { return QArtikel->fieldByName(QLatin1String(n)).asString(); };
    _Auswahl_Geben(this, TAuswahl(f("ARTIKELNR").trimmed(), f("ARTIKELBEZ"), f("MEHNR")));
    m_artikeltyp = f("TYP").trimmed();
}

// Clears the filter fields without starting a search. Article number, exact search, group
// selection and sorting stay untouched; doShow resets the selection and the sorting itself.
void TFArtListe::_Filter_Loeschen()
{
    // The previous value is restored rather than false, because doShow calls this with m_init
    // already set and still has controls to change afterwards.
    const bool vorher = m_init;
    m_init = true;
    for (QLineEdit* e : {edt_Bezeichnung, edt_IdentNr, edt_ArtikelNrFremd, edt_Aenderungsnummer, edKundenNr})
        e->clear();
    cb_Kunde->setCurrentIndex(0);
    cb_Lieferant->setCurrentIndex(0);
    cb_Fertigung->setCurrentIndex(0);
    cblArtikeltyp->Keine();
    m_init = vorher;
}

void TFArtListe::_Neu_Anlegen()
{
    // Copied before the window closes, as the field is emptied at the next showing. The new
    // article takes its number from this search field, so an empty one ends here with a message.
    const QString nr = edt_ArtikelNr->text().trimmed();
    if (nr.isEmpty()) {
        messageDlg(QStringLiteral("Sie haben keine Artikelnummer angegeben."), MsgType::Warning, mv::vcl::mbOK);
        return;
    }
    // Cancel tells a waiting caller that nothing was picked; the article form opens after the list
    // has closed.
    setModalResult(mv::vcl::mrCancel);
    close();
    _Artikel_Oeffnen(nr, -1, -1);
}

void TFArtListe::_Drucken()
{
    // The action is connected straight to this method, so the user's right to print is checked
    // here before the print button takes over.
    if (!Recht_Pruefen(Action_Drucken))
        return;
    m_druck->Drucken();
}

void TFArtListe::_CSV_Export()
{
    // Exports from the query and not from the grid. An open list without rows is passed on as
    // well; a list not yet searched is skipped silently.
    if (_dataGlobal && QArtikel->active())
        _Ergebnis_Zeigen(_dataGlobal->_Daten_Exportieren(QArtikel, QStringLiteral("Artikelliste")),
                         QStringLiteral("_Daten_Exportieren"));
}
