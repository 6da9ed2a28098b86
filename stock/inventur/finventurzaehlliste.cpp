// The count-list wizard.
#include "stock/inventur/finventurzaehlliste.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QListWidget>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <utility>

#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/fensterbau.h"
#include "core/data/datenzugriff.h"
#include "core/forms/knopfzeile.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/waitcursor.h"
#include "stock/daten/datalager.h"
#include "stock/daten/inventurkopf.h"
#include "stock/inventur/inventurpersonal.h"
#include "stock/inventur/zaehllistenaufbau.h"

using fensterbau::benannt;
using namespace datenzugriff;

namespace {

// Leads the user through creating or editing a stock count list, one page at a time, and stores
// the result. Showing the window fills the choices and, for a new list, creates its head record at
// once, so that there is a number to work with. The chosen list type decides which pages can be
// reached, and it is read back from the combo box wherever a decision depends on it. Saving writes
// the head and the employees; from the last page it also has the lines built. Two flags record
// whether the head is new and whether it was saved, and closing without saving drops a new head.
QComboBox* auswahl(QWidget* eltern, const char* name, const QList<std::pair<QString, QString>>& eintraege)
{
    auto* c = benannt(new QComboBox(eltern), name);
    // The text is what the user sees, the value is the code kept as item data. Saving reads the
    // code with currentData() and waehlen finds the entry by it, so texts may be reworded but the
    // codes must fit what INVENTUR_KOPF holds.
    for (const auto& [text, wert] : eintraege)
        c->addItem(text, wert);
    return c;
}

// Selects the entry whose code equals the stored value. Padding is trimmed first, so "S " still
// finds "S". A code that is not in the list, or an empty one, leaves the current choice as it is.
void waehlen(QComboBox* c, const QString& wert)
{
    const int i = c->findData(wert.trimmed());
    if (i >= 0)
        c->setCurrentIndex(i);
}

} // namespace

// Builds all pages up front and connects the signals last. Filling the combo boxes already changes
// their current index, and the handler of rg_Listenart uses pc_Seiten and lst_Schritte, which must
// exist by then.
TFInventur_Zaehlliste::TFInventur_Zaehlliste(QWidget* owner) : TFQuorForm_MV(owner)
{
    setObjectName(QStringLiteral("FInventur_Zaehlliste"));
    setClassName(QStringLiteral("TFInventur_Zaehlliste"));
    setCaption(QStringLiteral("Inventurliste (Zählliste)"));
    resize(820, 680);
    m_t = neueTransaktion(this, QStringLiteral("ta_Zaehlliste"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Inventurliste anlegen / bearbeiten - Auswertung Lagerbestände"), this));
    // The position of these entries matters, not just their codes: 0 is the list by locations, 1
    // the evaluation list, 2 the handheld list. Seite_Sichtbar, kopfLesen, Zusammenfassung,
    // _Speichern and aufbauen all work with the index, so reordering the entries would change what
    // gets saved.
    rg_Listenart = auswahl(this, "rg_Listenart",
                           {{QStringLiteral("Inventurzählliste nach Lagerplätze"), QStringLiteral("L")},
                            {QStringLiteral("Inventur-Auswertungsliste"), QStringLiteral("E")},
                            {QStringLiteral("Inventurzählliste nach Erfassung (PDA)"), QStringLiteral("P")}});
    edt_Titel = benannt(new QLineEdit(this), "edt_Titel");
    edt_Titel->setMaxLength(100);
    edt_TitelPDA = benannt(new QLineEdit(this), "edt_TitelPDA");
    edt_TitelPDA->setMaxLength(100);
    mem_Bemerkung = benannt(new QPlainTextEdit(this), "mem_Bemerkung");
    mem_Bemerkung->setMaximumHeight(60);
    cb_Teileart = auswahl(this, "cb_Teileart",
                          {{QStringLiteral("Artikel und Material"), QStringLiteral("0")},
                           {QStringLiteral("Artikel"), QStringLiteral("A")},
                           {QStringLiteral("Material"), QStringLiteral("M")}});
    cb_Tafelformat = auswahl(this, "cb_Tafelformat",
                             {{QStringLiteral("Standardformate"), QStringLiteral("S")},
                              {QStringLiteral("Reste"), QStringLiteral("R")},
                              {QStringLiteral("Standardformate und Reste"), QStringLiteral("SR")}});
    chk_Nullbestaende = benannt(new QCheckBox(QStringLiteral("Auch Bestände mit der Menge 0,00 aufnehmen"), this),
                                "chk_Nullbestaende");
    cb_Sortierung = auswahl(this, "cb_Sortierung",
                            {{QStringLiteral("Teilenummer"), QStringLiteral("1")},
                             {QStringLiteral("Teilebezeichnung"), QStringLiteral("2")}});
    chk_Absteigend = benannt(new QCheckBox(QStringLiteral("Absteigend"), this), "chk_Absteigend");
    chk_Erledigt = benannt(new QCheckBox(QStringLiteral("Erledigt / Geschlossen"), this), "chk_Erledigt");
    tv_Lagerorte = benannt(new QTreeWidget(this), "tv_Lagerorte");
    tv_Lagerorte->setHeaderLabel(QStringLiteral("Lagerorte"));
    cb_AuswertungArt = auswahl(this, "cb_AuswertungArt",
                               {{QStringLiteral("Teile ohne Inventurbuchung"), QStringLiteral("KI")},
                                {QStringLiteral("Teile ohne Lagerbewegung"), QStringLiteral("KL")}});
    cb_AuswertungTeileart = auswahl(this, "cb_AuswertungTeileart",
                                    {{QStringLiteral("Material"), QStringLiteral("M")},
                                     {QStringLiteral("Artikel"), QStringLiteral("A")}});
    chk_Zeitraum = benannt(new QCheckBox(QStringLiteral("im oben angegeben Zeitraum"), this), "chk_Zeitraum");
    dtp_Von = benannt(new QDateTimeEdit(QDateTime::currentDateTime(), this), "dtp_Von");
    dtp_Bis = benannt(new QDateTimeEdit(QDateTime::currentDateTime(), this), "dtp_Bis");
    // one page at a time, the steps on the left
    auto* mitte = new QHBoxLayout;
    lst_Schritte = benannt(new QListWidget(this), "lst_Schritte");
    lst_Schritte->setMaximumWidth(190);
    lst_Schritte->setSelectionMode(QAbstractItemView::NoSelection);
    lst_Schritte->setFocusPolicy(Qt::NoFocus);
    // The steps must stand in the same order as the pages added to pc_Seiten below, because
    // Seite_Zeigen uses one index for both.
    lst_Schritte->addItems({QStringLiteral("Listentyp festlegen"), QStringLiteral("Stammdaten anlegen"),
                            QStringLiteral("Lagerplätze auswählen"), QStringLiteral("Mitarbeiter zuordnen"),
                            QStringLiteral("Auswertung"), QStringLiteral("Fertig stellen")});
    pc_Seiten = benannt(new QStackedWidget(this), "pc_Seiten");
    // Appends an empty page and returns it for a layout. The order of the calls fixes the page
    // index, so a new page needs its step in lst_Schritte at the same position and a matching se
    // constant.
    auto seite = [&](const char* name) {
        auto* w = benannt(new QWidget(pc_Seiten), name);
        pc_Seiten->addWidget(w);
        return w;
    };
    {
        auto* l = new QFormLayout(seite("ts_Listentyp"));
        l->addRow(QStringLiteral("Listenart"), rg_Listenart);
    }
    {
        auto* l = new QFormLayout(seite("ts_Stammdaten"));
        l->addRow(QStringLiteral("Titel"), edt_Titel);
        l->addRow(QStringLiteral("Titel PDA"), edt_TitelPDA);
        l->addRow(QStringLiteral("Bemerkung"), mem_Bemerkung);
        l->addRow(QStringLiteral("Teileart"), cb_Teileart);
        l->addRow(QStringLiteral("Tafelformat"), cb_Tafelformat);
        l->addRow(QString(), chk_Nullbestaende);
        l->addRow(QStringLiteral("Sortierung"), cb_Sortierung);
        l->addRow(QString(), chk_Absteigend);
        l->addRow(QString(), chk_Erledigt);
    }
    {
        auto* l = new QVBoxLayout(seite("ts_Lagerplaetze"));
        btn_AuswahlAufheben =
            fensterbau::knopf(this, QStringLiteral("btn_AuswahlAufheben"), QStringLiteral("Auswahl aufheben"));
        l->addWidget(tv_Lagerorte, 1);
        l->addWidget(btn_AuswahlAufheben, 0, Qt::AlignLeft);
    }
    {
        auto* l = new QVBoxLayout(seite("ts_Mitarbeiter"));
        grd_Personal = benannt(new QTableWidget(0, 4, this), "grd_Personal");
        grd_Personal->setHorizontalHeaderLabels({QStringLiteral("Auswahl"), QStringLiteral("Personalnummer"),
                                                 QStringLiteral("Nachname"), QStringLiteral("Vorname")});
        grd_Personal->setSelectionBehavior(QAbstractItemView::SelectRows);
        // This stops text editing only. The check boxes in the first column can still be clicked,
        // as their items carry the user-checkable flag.
        grd_Personal->setEditTriggers(QAbstractItemView::NoEditTriggers);
        auto* suche = new QHBoxLayout;
        edt_Suche_Personal = benannt(new QLineEdit(this), "edt_Suche_Personal");
        edt_Suche_Personal->setPlaceholderText(QStringLiteral("Nachname"));
        lbl_Suche_Personal = benannt(new QLabel(this), "lbl_Suche_Personal");
        suche->addWidget(new QLabel(QStringLiteral("Schnellsuche"), this));
        suche->addWidget(edt_Suche_Personal);
        suche->addWidget(lbl_Suche_Personal, 1);
        l->addWidget(grd_Personal, 1);
        l->addLayout(suche);
    }
    {
        auto* l = new QFormLayout(seite("ts_Auswertung"));
        l->addRow(QStringLiteral("Auswertung"), cb_AuswertungArt);
        l->addRow(QStringLiteral("Auswertung Teileart"), cb_AuswertungTeileart);
        l->addRow(QString(), chk_Zeitraum);
        l->addRow(QStringLiteral("von"), dtp_Von);
        l->addRow(QStringLiteral("bis"), dtp_Bis);
    }
    {
        auto* l = new QVBoxLayout(seite("ts_Fertig"));
        mem_Zusammenfassung = benannt(new QPlainTextEdit(this), "mem_Zusammenfassung");
        mem_Zusammenfassung->setReadOnly(true);
        l->addWidget(mem_Zusammenfassung, 1);
    }
    mitte->addWidget(lst_Schritte);
    mitte->addWidget(pc_Seiten, 1);
    v->addLayout(mitte, 1);
    auto* knoepfe = new QHBoxLayout;
    btn_Abbrechen = fensterbau::knopf(this, QStringLiteral("btn_Abbrechen"), QStringLiteral("Abbrechen"));
    btn_Zurueck = fensterbau::knopf(this, QStringLiteral("btn_Zurueck"), QStringLiteral("Zurück"));
    btn_Weiter = fensterbau::knopf(this, QStringLiteral("btn_Weiter"), QStringLiteral("Weiter"));
    btn_Speichern = fensterbau::knopf(this, QStringLiteral("btn_Speichern"), QStringLiteral("Speichern"));
    knoepfe->addWidget(btn_Abbrechen);
    knoepfe->addStretch();
    knoepfe->addWidget(btn_Zurueck);
    knoepfe->addWidget(btn_Weiter);
    knoepfe->addWidget(btn_Speichern);
    v->addLayout(knoepfe);
    connect(btn_Weiter, &QPushButton::clicked, this, [this] { Weiter(); });
    connect(btn_Zurueck, &QPushButton::clicked, this, [this] { Zurueck(); });
    // Clears every node of the tree, nested ones included, since the iterator walks the whole tree
    // and not just the top level.
    connect(btn_AuswahlAufheben, &QPushButton::clicked, this, [this] {
        for (QTreeWidgetItemIterator it(tv_Lagerorte); *it; ++it)
            (*it)->setCheckState(0, Qt::Unchecked);
    });
    connect(edt_Suche_Personal, &QLineEdit::textChanged, this, [this] { sucheAuswerten(); });
    // ENTER toggles the employee found by the quick search. The hint label doubles as the sign of
    // a hit: without it the current row may be left over from an earlier search or click, and that
    // person would be toggled by mistake. Clearing the field afterwards makes it ready for the
    // next name.
    connect(edt_Suche_Personal, &QLineEdit::returnPressed, this, [this] {
        const int r = grd_Personal->currentRow();
        if (!lbl_Suche_Personal->text().isEmpty() && r >= 0) {
            QTableWidgetItem* it = grd_Personal->item(r, 0);
            it->setCheckState(it->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        }
        edt_Suche_Personal->clear();
        lbl_Suche_Personal->clear();
    });
    // Another list type can hide or reveal pages, so the current page is shown again to refresh
    // the steps. If it is no longer allowed, Seite_Zeigen goes back to the first one.
    connect(rg_Listenart, &QComboBox::currentIndexChanged, this, [this] { Seite_Zeigen(pc_Seiten->currentIndex()); });
    connect(btn_Speichern, &QPushButton::clicked, this, [this] {
        mv::vcl::guarded([this] {
            // The window gets its OK result only after a successful save. On false it stays open
            // with all entries, so the user can correct them and try again.
            if (_Speichern())
                setModalResult(mv::vcl::mrOk);
        });
    });
    connect(btn_Abbrechen, &QPushButton::clicked, this, [this] { setModalResult(mv::vcl::mrCancel); });
}

// Catches a window that is destroyed without a close event. After a close event the call does
// nothing more, because verwerfen has already reset the number.
TFInventur_Zaehlliste::~TFInventur_Zaehlliste()
{
    verwerfen();
}

// Prepares the window in a fixed order: the employee rows must exist before any can be ticked, and
// a new head must exist before kopfLesen can read it.
void TFInventur_Zaehlliste::doShow()
{
    TFQuorForm_MV::doShow();
    T_dataLager* lager = _dataLager ? _dataLager : new T_dataLager(this);
    lager->_Lagerorte_Baum_Fuellen(tv_Lagerorte);
    // A tree item shows a check box only once it has a check state, so this loop is what makes the
    // locations selectable, besides starting with none chosen.
    for (QTreeWidgetItemIterator it(tv_Lagerorte); *it; ++it)
        (*it)->setCheckState(0, Qt::Unchecked);
    tv_Lagerorte->expandAll();
    personalFuellen();
    QList<int> personal;
    // A new list gets its record before the user has entered anything. The test for the number
    // keeps a second showing of the same window from creating another head; it then takes the
    // branch for existing lists.
    if (Modus == 1 && Listennummer <= 0) {
        Listennummer = TZaehllistenAufbau(m_t)._ErstelleInventurKopfDatensatz();
        m_neu = true;
        if (Kopie_Von_Nr > 0) {
            // A failed copy of the employees does not stop the wizard. The user is told, and the
            // new list carries on with the numbers that had reached "personal" by then.
            try {
                TInventurPersonal(m_t)._Kopie_Erstellen(Listennummer, Kopie_Von_Nr, personal);
            } catch (const std::exception& e) {
                mv::vcl::messageDlg(QStringLiteral("Fehler beim Öffnen der Inventurliste für Kopie erzeugen aufgetreten "
                                                   "(Mitarbeiter).\r\n")
                                        + fehlerText(e),
                                    mv::vcl::MsgType::Error, mv::vcl::mbOK);
            }
        }
    } else if (Listennummer > 0) {
        personal = TInventurPersonal(m_t)._Personal_Lesen(Listennummer);
    }
    for (int p : personal)
        Personal_Waehlen(p);
    kopfLesen();
    // Comes last because kopfLesen may change the list type and thereby show a page itself. This
    // call settles the start page and the visible steps in either case.
    Seite_Zeigen(seListentyp);
}

// Rebuilds the grid from the PERSONAL table, sorted by surname and first name, with nobody ticked.
// Ticks set earlier are lost, so the selection has to be applied afterwards.
void TFInventur_Zaehlliste::personalFuellen()
{
    grd_Personal->setRowCount(0);
    TransaktionsWaechter ta(gebunden(m_t), TransaktionsBeginn::Neu);
    auto q = abfrage(m_t, QStringLiteral("select p.nr, p.persnr, p.nachname, p.vorname from personal p order by "
                                         "p.nachname, p.vorname"));
    for (q->open(); !q->eof(); q->next()) {
        const int r = grd_Personal->rowCount();
        grd_Personal->insertRow(r);
        auto* auswahl = new QTableWidgetItem;
        auswahl->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        auswahl->setCheckState(Qt::Unchecked);
        // The personnel number is kept as a number on the check box item. Gewaehltes_Personal and
        // Personal_Waehlen depend on it here and do not read the visible column 1.
        auswahl->setData(Qt::UserRole, q->field(1).asInteger());
        grd_Personal->setItem(r, 0, auswahl);
        grd_Personal->setItem(r, 1, new QTableWidgetItem(q->field(1).asString()));
        // Names are cut to 30 and 15 characters for display. The quick search compares with the
        // cut text, so a search text longer than 30 characters finds nobody.
        grd_Personal->setItem(r, 2, new QTableWidgetItem(q->field(2).asString().left(30)));
        grd_Personal->setItem(r, 3, new QTableWidgetItem(q->field(3).asString().left(15)));
    }
    q->close();
    ta.festschreiben();
}

// Runs at each change of the search text and jumps to the first surname that starts with it,
// ignoring case. As the rows are sorted, "sch" lands on the alphabetically first such name, and
// further letters narrow it down. Without a hit the current row stays but the hint is empty, which
// keeps ENTER from toggling anyone.
void TFInventur_Zaehlliste::sucheAuswerten()
{
    const QString text = edt_Suche_Personal->text();
    lbl_Suche_Personal->clear();
    if (text.isEmpty())
        return;
    for (int r = 0; r < grd_Personal->rowCount(); ++r) {
        if (grd_Personal->item(r, 2)->text().startsWith(text, Qt::CaseInsensitive)) {
            grd_Personal->setCurrentCell(r, 2);
            lbl_Suche_Personal->setText(grd_Personal->item(r, 2)->text() + QStringLiteral(", ")
                                        + grd_Personal->item(r, 3)->text() + QStringLiteral(" (mit ENTER übernehmen)"));
            return;
        }
    }
}

// Collects the personnel numbers of the ticked rows. As a set it has no order and holds a number
// once even if two rows carry it.
QSet<int> TFInventur_Zaehlliste::Gewaehltes_Personal() const
{
    QSet<int> s;
    for (int r = 0; r < grd_Personal->rowCount(); ++r)
        if (grd_Personal->item(r, 0)->checkState() == Qt::Checked)
            s.insert(grd_Personal->item(r, 0)->data(Qt::UserRole).toInt());
    return s;
}

// Ticks or unticks each row with this personnel number. A number without a row, such as an
// employee no longer in PERSONAL, is passed over silently.
void TFInventur_Zaehlliste::Personal_Waehlen(int PersNr, bool Gewaehlt)
{
    for (int r = 0; r < grd_Personal->rowCount(); ++r)
        if (grd_Personal->item(r, 0)->data(Qt::UserRole).toInt() == PersNr)
            grd_Personal->item(r, 0)->setCheckState(Gewaehlt ? Qt::Checked : Qt::Unchecked);
}

// Decides which pages exist for the chosen list type: type 0 lacks the evaluation page, type 1 has
// all pages, and type 2 lacks both locations and evaluation. An index outside the range gives
// false, so callers need no check of their own.
bool TFInventur_Zaehlliste::Seite_Sichtbar(int Seite) const
{
    const int art = rg_Listenart->currentIndex();
    if (Seite == seLagerplaetze)
        return art != 2;  // a list captured on a handheld has no locations
    if (Seite == seAuswertung)
        return art == 1;
    return Seite >= 0 && Seite < seAnzahl;
}

void TFInventur_Zaehlliste::Seite_Zeigen(int Seite)
{
    // A page that is hidden for the current list type, or an invalid index, leads to the first
    // page, which is visible for all types.
    if (!Seite_Sichtbar(Seite))
        Seite = seListentyp;
    pc_Seiten->setCurrentIndex(Seite);
    for (int i = 0; i < lst_Schritte->count(); ++i) {
        QListWidgetItem* it = lst_Schritte->item(i);
        QFont f = it->font();
        f.setBold(i == Seite);
        it->setFont(f);
        // The marker is part of the item's text, so it has to be removed before it is set again.
        // Otherwise a step would collect another arrow with each call.
        it->setText(it->text().remove(QStringLiteral("▶ ")));
        if (i == Seite)
            it->setText(QStringLiteral("▶ ") + it->text());
        it->setHidden(!Seite_Sichtbar(i));
    }
    btn_Zurueck->setEnabled(Seite != seListentyp);
    btn_Weiter->setEnabled(Seite != seFertig);
    // The caption tells the user what saving does on this page, since _Speichern builds the lines
    // only from the last one. The doubled ampersand shows as a single one; a lone one would be
    // taken as a shortcut mark.
    btn_Speichern->setText(Seite == seFertig ? QStringLiteral("Erzeugen && Speichern") : QStringLiteral("Speichern"));
    // Rebuilt on each visit, so changes made after going back appear in the summary.
    if (Seite == seFertig)
        mem_Zusammenfassung->setPlainText(Zusammenfassung());
    if (Seite == seLagerplaetze)
        tv_Lagerorte->setFocus();
}

// Goes to the next page visible for the list type. With the handheld type it jumps from the master
// data over the locations to the employees, and from there over the evaluation to the last page.
// On the last page the loop finds nothing and the page stays.
void TFInventur_Zaehlliste::Weiter()
{
    for (int s = pc_Seiten->currentIndex() + 1; s < seAnzahl; ++s)
        if (Seite_Sichtbar(s)) {
            Seite_Zeigen(s);
            return;
        }
}

// The counterpart of Weiter: it skips the same hidden pages backwards and stays put on the first
// one.
void TFInventur_Zaehlliste::Zurueck()
{
    for (int s = pc_Seiten->currentIndex() - 1; s >= 0; --s)
        if (Seite_Sichtbar(s)) {
            Seite_Zeigen(s);
            return;
        }
}

// Describes the choices as text. Besides filling the last page, the text is saved with the head as
// FilterBeschreibung, so a change in wording here also changes stored data.
QString TFInventur_Zaehlliste::Zusammenfassung() const
{
    const int art = rg_Listenart->currentIndex();
    QStringList z{QStringLiteral("Listenart: ") + rg_Listenart->currentText(),
                  QStringLiteral("Teileart: ") + cb_Teileart->currentText(),
                  QStringLiteral("Tafelformat: ") + cb_Tafelformat->currentText()};
    if (art == 1)
        z << QStringLiteral("Auswertung: ") + cb_AuswertungArt->currentText() + QStringLiteral(" (")
                 + cb_AuswertungTeileart->currentText() + QStringLiteral(")");
    QStringList namen;
    // Goes through the grid itself and not through Gewaehltes_Personal, because the set would lose
    // the sorting by name.
    for (int r = 0; r < grd_Personal->rowCount(); ++r)
        if (grd_Personal->item(r, 0)->checkState() == Qt::Checked)
            namen << QStringLiteral("   + ") + grd_Personal->item(r, 2)->text() + QStringLiteral(", ")
                         + grd_Personal->item(r, 3)->text();
    if (!namen.isEmpty())
        z << QString() << QStringLiteral("Mitarbeiter:") << namen;
    return z.join(QStringLiteral("\r\n"));
}

// Fills the pages from the stored head of Listennummer. If there is no such record, the fields
// simply keep their present contents.
void TFInventur_Zaehlliste::kopfLesen()
{
    TransaktionsWaechter ta(gebunden(m_t), TransaktionsBeginn::Neu);
    auto q = abfrage(m_t,
                     QStringLiteral("select TITEL, TITEL_PDA, BEMERKUNG, LISTE_FUER_TEILEART, TAFELFORMAT, ERLEDIGT, "
                                    "AUSWERTUNGSLISTE, NUR_KOPFLISTE, AUSWERTUNG_ART, AUSWERTUNG_TEILEART from "
                                    "INVENTUR_KOPF where NUMMER = :n"),
                     {{QStringLiteral("n"), Listennummer}});
    q->open();
    if (!q->eof()) {
        edt_Titel->setText(q->field(0).asString());
        edt_TitelPDA->setText(q->field(1).asString());
        mem_Bemerkung->setPlainText(q->field(2).asString());
        waehlen(cb_Teileart, q->field(3).asString());
        waehlen(cb_Tafelformat, q->field(4).asString());
        chk_Erledigt->setChecked(q->field(5).asString() == QLatin1String("J"));
        // The type is derived from two flags, and NUR_KOPFLISTE is tested first: "J" there gives 2
        // even if AUSWERTUNGSLISTE is "J" too, "J" in the latter alone gives 1, anything else 0.
        // _Speichern writes the flags the opposite way. A changed index also triggers Seite_Zeigen
        // through the signal.
        rg_Listenart->setCurrentIndex(q->field(7).asString() == QLatin1String("J")   ? 2
                                      : q->field(6).asString() == QLatin1String("J") ? 1
                                                                                     : 0);
        waehlen(cb_AuswertungArt, q->field(8).asString());
        waehlen(cb_AuswertungTeileart, q->field(9).asString());
    }
    q->close();
    ta.festschreiben();
}

// Returns the numbers of the ticked nodes only. A ticked parent does not bring in its children;
// each node counts by its own check box.
QSet<int> TFInventur_Zaehlliste::Gewaehlte_Lagerorte() const
{
    QSet<int> s;
    for (QTreeWidgetItemIterator it(tv_Lagerorte); *it; ++it)
        if ((*it)->checkState(0) == Qt::Checked)
            s.insert((*it)->data(0, Qt::UserRole).toInt());
    return s;
}

// Sets the check box of the nodes with this number and leaves parents and children as they are. An
// unknown number changes nothing.
void TFInventur_Zaehlliste::Lagerort_Waehlen(int LagerortNr, bool Gewaehlt)
{
    for (QTreeWidgetItemIterator it(tv_Lagerorte); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toInt() == LagerortNr)
            (*it)->setCheckState(0, Gewaehlt ? Qt::Checked : Qt::Unchecked);
}

// Saves from any page, but does more on the last one: there the old lines are removed and new ones
// built, elsewhere just the head and the employees are written. The order is checks, deletion,
// head, employees, lines. False means that saving stopped early and the window should stay open.
bool TFInventur_Zaehlliste::_Speichern()
{
    if (Listennummer <= 0)
        return false;
    const int art = rg_Listenart->currentIndex();
    if (art == 1 && chk_Zeitraum->isChecked() && (!dtp_Von->dateTime().isValid() || !dtp_Bis->dateTime().isValid())) {
        mv::vcl::messageDlg(QStringLiteral("Bitte geben Sie sowohl das Start- als auch das Ende-Datum an."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return false;
    }
    const QString bereich = cb_Teileart->currentData().toString();
    const QString format = cb_Tafelformat->currentData().toString();
    // Taken from the page at the start and kept, because the later steps must all follow the same
    // decision.
    const bool erzeugen = pc_Seiten->currentIndex() == seFertig;
    // a count list by locations needs its locations: without one it would be
    // saved empty
    if (erzeugen && art == 0 && Gewaehlte_Lagerorte().isEmpty()) {
        mv::vcl::messageDlg(QStringLiteral("Bitte wählen Sie mindestens einen Lagerplatz für die Zählliste aus."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        // Takes the user straight to the page where the missing choice is made. Nothing has been
        // deleted or written at this point.
        Seite_Zeigen(seLagerplaetze);
        return false;
    }
    if (erzeugen) {
        // counted lines are only thrown away when the user says so; No keeps the lines
        TZaehllistenAufbau pruefung(m_t);
        const TErgebnis<int> gezaehlt = pruefung._Gezaehlte_Zeilen(Listennummer);
        // The count may be read only after this check. If it could not be determined, saving ends
        // here, so that lines are not deleted without knowing whether they hold counted amounts.
        if (!_Ergebnis_Zeigen(gezaehlt, QStringLiteral("TFInventur_Zaehlliste._Speichern()")))
            return false;
        // With 0 counted lines there is nothing to lose and neu becomes true without a question.
        // With 12, say, the user is asked: Yes leads to the deletion, any other answer skips it
        // and saving goes on.
        const bool neu =
            *gezaehlt == 0
            || mv::vcl::messageDlg(
                   QStringLiteral("In der Inventur-Zählliste wurden bereits für %1 Teile Zählmengen erfasst. Möchten Sie "
                                  "die Inventur-Zählliste neu erstellen?\r\n\r\nMit dem Neuerstellen der Zählliste "
                                  "werden bereits erfasste Zählmengen gelöscht. Bei diesen Teilen müssen Sie die "
                                  "Inventurzählung erneut durchführen!")
                       .arg(*gezaehlt),
                   mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
                   == mv::vcl::mrYes;
        // The deletion comes before the head is written, so if it fails the stored head still has
        // its previous values and the user can try again.
        if (neu && !pruefung._Zeilen_Loeschen(Listennummer)) {
            mv::vcl::messageDlg(QStringLiteral("Die Zählliste konnte nicht vollständig gelöscht werden. Möglicherweise "
                                               "werden zeitgleich Daten von anderen Mitarbeitern bearbeitet (gesperrt)?"),
                                mv::vcl::MsgType::Warning, mv::vcl::mbOK);
            return false;
        }
    }
    TZaehllistenKopf kopf;
    kopf.Titel = edt_Titel->text().trimmed();
    kopf.TitelPDA = edt_TitelPDA->text().trimmed();
    kopf.Bemerkung = mem_Bemerkung->toPlainText();
    kopf.ListeFuerTeileart = bereich;
    kopf.Tafelformat = format;
    kopf.Erledigt = chk_Erledigt->isChecked();
    // Both flags come from the list type: type 0 sets neither, type 1 sets Auswertungsliste and
    // type 2 sets NurKopfliste. They are never both true, and kopfLesen turns them back into the
    // same index.
    kopf.Auswertungsliste = art == 1;
    kopf.NurKopfliste = art == 2;
    kopf.AuswertungArt = cb_AuswertungArt->currentData().toString();
    kopf.AuswertungTeileart = cb_AuswertungTeileart->currentData().toString();
    kopf.FilterBeschreibung = Zusammenfassung();
    // After an error here m_gespeichert is still false, so a new head is dropped if the user then
    // closes the window.
    if (!_Ergebnis_Zeigen(_Inventurkopf_Speichern(m_t, Listennummer, kopf),
                          QStringLiteral("TFInventur_Zaehlliste._Speichern")))
        return false;
    TInventurPersonal(m_t)._Personal_Speichern(Listennummer, Gewaehltes_Personal());
    // Set once head and employees are written and before the lines are built. A failed build
    // therefore does not cause verwerfen to drop the saved head.
    m_gespeichert = true;
    // the window closes after saving: the user is told what was stored
    const QString liste = art == 1 ? QStringLiteral("Die Inventur-Auswertungsliste %1").arg(Listennummer)
                                   : QStringLiteral("Die Inventurzählliste %1").arg(Listennummer);
    const auto melden = [](const QString& text) {
        mv::vcl::messageDlg(text, mv::vcl::MsgType::Information, mv::vcl::mbOK);
    };
    // A handheld list gets no lines from the wizard, even on the last page, and saving from an
    // earlier page leaves the lines alone. Both end here with the short message.
    if (!erzeugen || art == 2) {
        melden(liste + QStringLiteral(" wurde gespeichert."));
        return true;
    }
    TErgebnis<int> zeilen = -1;
    TErgebnis<> ersterFehler;
    {
        // The block limits the wait cursor to the build, so it is gone before the message boxes
        // open. The results are copied to variables outside because the builder ends with the
        // block too.
        mv::vcl::WaitCursor sanduhr;
        TZaehllistenAufbau aufbau(m_t);
        zeilen = aufbauen(aufbau, art, bereich, format);
        Fehler = aufbau.Fehler;
        ersterFehler = aufbau.ErsterFehler;
    }
    // a failure of the whole run leaves the lines as they were; one of a
    // location or part was passed over and the others are written
    const QString auswertung =
        QStringLiteral("TFInventur_Zaehlliste._LagerBuchungPruefen_%1()")
            .arg(cb_AuswertungTeileart->currentData().toString().trimmed().toUpper() != QLatin1String("A")
                     ? QStringLiteral("Material")
                     : QStringLiteral("Artikel"));
    // Distinguishes a run that failed as a whole from one that finished but passed something over;
    // the second kind is reported from ersterFehler. The text only names the place in the report:
    // for an evaluation it ends in Artikel() for code "A" and in Material() for any other.
    if (!zeilen.ok())
        _Ergebnis_Zeigen(zeilen, art == 0 ? QStringLiteral("TFInventur_Zaehlliste._Zaehlliste_Erstellen()") : auswertung);
    else
        _Ergebnis_Zeigen(ersterFehler,
                         art == 0 ? QStringLiteral("TFInventur_Zaehlliste._ErstelleInventurZaehlliste()") : auswertung);
    // An error or a negative count means that no lines were written, whereas 0 is a valid result
    // and is reported as 0 lines. The method returns true in both cases, because the head is
    // stored and the window may close.
    melden(!zeilen.ok() || *zeilen < 0 ? liste + QStringLiteral(" wurde gespeichert; ihre Zeilen bleiben unverändert.")
                      : liste + QStringLiteral(" wurde mit %1 Zeilen erstellt.").arg(*zeilen));
    return true;
}

// Turns the state of the pages into parameters and starts the build that fits the list type. Type
// 0 takes the first branch, anything else counts as an evaluation; type 2 does not get here
// because _Speichern returns before the build.
TErgebnis<int> TFInventur_Zaehlliste::aufbauen(TZaehllistenAufbau& aufbau, int art, const QString& bereich, const QString& format)
{
    if (art == 0) {
        TZaehllistenParameter p;
        p.ListeFuerTeileart = bereich;
        p.Tafelformat = format;
        p.AuchNullbestaende = chk_Nullbestaende->isChecked();
        // The codes "1" and "2" of the sort entries are converted to numbers here, so a new entry
        // needs a numeric code; other text would become 0.
        p.Sortierung = cb_Sortierung->currentData().toInt();
        p.Absteigend = chk_Absteigend->isChecked();
        return aufbau._Zaehlliste_Erstellen(Listennummer,
                                            TZaehllistenAufbau::_Orte_Aus_Baum(tv_Lagerorte, Gewaehlte_Lagerorte()), p);
    }
    TAuswertungsParameter p;
    p.Art = cb_AuswertungArt->currentData().toString();
    p.Teileart = cb_AuswertungTeileart->currentData().toString();
    p.Tafelformat = format;
    // Von and Bis are passed along even when the period is not ticked, so MitZeitraum is what
    // tells whether they are meant to count.
    p.MitZeitraum = chk_Zeitraum->isChecked();
    p.Von = dtp_Von->dateTime();
    p.Bis = dtp_Bis->dateTime();
    p.AuchNullbestaende = chk_Nullbestaende->isChecked();
    // The evaluation takes just the location numbers. The list can be empty here, since _Speichern
    // insists on a location for type 0 alone.
    for (const TZaehllistenOrt& o : TZaehllistenAufbau::_Orte_Aus_Baum(tv_Lagerorte, Gewaehlte_Lagerorte()))
        p.Lagerorte << o.LagerortNr;
    return aufbau._Auswertungsliste_Erstellen(Listennummer, p);
}

// Drops the head that doShow created if it was never saved; existing lists and saved ones are left
// alone. The number is set to -1 before the attempt, so closeEvent and the destructor can both
// call this and the second call returns at once, even if the first attempt failed.
void TFInventur_Zaehlliste::verwerfen()
{
    // a new head never saved does not stay behind
    if (!m_neu || m_gespeichert || Listennummer <= 0)
        return;
    // the window closes either way; a head that could not be dropped stays in
    // the list of count lists, and the user is told so
    const int nummer = std::exchange(Listennummer, -1);
    _Ergebnis_Zeigen(_Inventurkopf_Verwerfen(m_t, nummer), QStringLiteral("TFInventur_Zaehlliste.FormClose"));
}

void TFInventur_Zaehlliste::closeEvent(QCloseEvent* e)
{
    // Runs before the base class handles the event, while the window and its transaction are still
    // there.
    verwerfen();
    TFQuorForm_MV::closeEvent(e);
}
