// What the pages of the stock overview share.
#include "stock/uebersicht/seitenhilfen.h"

#include <QAction>
#include <QComboBox>
#include <QCompleter>
#include <QStringListModel>
#include <QCoreApplication>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/data/transaktionswaechter.h"
#include "core/forms/fensterbau.h"
#include "core/forms/knopfzeile.h"
#include "core/forms/mdiprocesscontrol.h"
#include "core/forms/quorform_mv.h"
#include "core/forms/rollflaeche.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "core/launcher/formularregister.h"
#include "core/launcher/formularstarter.h"
#include "core/data/datenzugriff.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/form.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "stock/daten/datachargen.h"

namespace lageruebersicht {

namespace {

// the numbers of the whole branch below a group are kept beside its own
constexpr int kGruppeMitUnter = Qt::UserRole + 1;

} // namespace

// Puts the list and a waiting page on one stack, of which one is visible at a time. The list
// becomes a child of the stack. Loading is not done here: Starten stores a routine, and the timer
// runs it later.
TListeLaden::TListeLaden(QWidget* seite, QTableWidget* liste, const QString& Wartetext) : QObject(seite), m_liste(liste)
{
    using fensterbau::benannt;
    m_bereich = new QStackedWidget(seite);
    ip_ListeLaden = benannt(new QWidget(m_bereich), "ip_ListeLaden");
    auto* v = new QVBoxLayout(ip_ListeLaden);
    v->addStretch();
    lbl_ListeLaden = benannt(new QLabel(Wartetext, ip_ListeLaden), "lbl_ListeLaden");
    lbl_ListeLaden->setAlignment(Qt::AlignCenter);
    // a long text wraps in a narrow page instead of widening it
    lbl_ListeLaden->setWordWrap(true);
    cp_ListeLaden = benannt(new QProgressBar(ip_ListeLaden), "cp_ListeLaden");
    cp_ListeLaden->setRange(0, 0);  // turning while the list is loaded
    cp_ListeLaden->setTextVisible(false);
    cp_ListeLaden->setMaximumWidth(200);
    v->addWidget(lbl_ListeLaden, 0, Qt::AlignHCenter);
    v->addWidget(cp_ListeLaden, 0, Qt::AlignHCenter);
    v->addStretch();
    m_bereich->addWidget(liste);
    m_bereich->addWidget(ip_ListeLaden);
    m_bereich->setCurrentWidget(liste);
    tmr_ListeLaden = new QTimer(this);
    tmr_ListeLaden->setObjectName(QStringLiteral("tmr_ListeLaden"));
    // Single shot with a one-second delay: calling Starten again within that second restarts the
    // wait and replaces the routine, so several quick filter changes lead to one load with the
    // last routine.
    tmr_ListeLaden->setSingleShot(true);
    tmr_ListeLaden->setInterval(1000);
    connect(tmr_ListeLaden, &QTimer::timeout, this, [this] {
        QCoreApplication::processEvents();
        // The routine is taken out of the member before it runs, so it may call Starten itself
        // without its new routine being cleared afterwards. A moved-from std::function has no
        // defined content, hence the explicit reset.
        const std::function<void()> routine = std::move(m_routine);
        m_routine = nullptr;
        // the list comes back to the front whatever the routine did
        struct Zurueck {
            QStackedWidget* b;
            QTableWidget* l;
            // As a destructor this also runs when the routine leaves by an exception.
            ~Zurueck() { b->setCurrentWidget(l); }
        } zurueck{m_bereich, m_liste};
        if (routine)
            mv::vcl::guarded(routine);
    });
}

// Shows the waiting page and lets pending events run so that it is painted, then starts the delay.
// The routine runs from the timer, after this method has returned, so whatever it captures must
// still be alive then.
void TListeLaden::Starten(std::function<void()> Routine)
{
    m_routine = std::move(Routine);
    m_bereich->setCurrentWidget(ip_ListeLaden);
    QCoreApplication::processEvents();
    tmr_ListeLaden->start();
}

// True from Starten until the timer fires. While the routine itself is running it is already
// false, because a single-shot timer stops before it signals.
bool TListeLaden::Wartet() const { return tmr_ListeLaden->isActive(); }

namespace {

struct Knoten {
    int nummer;
    QString name;
};

// the tree of a statement "number, name, parent" into the drop-down, each
// node indented below its parent with the numbers of its whole branch; only
// the end nodes (flat, by name) when NurEndknoten; the chosen node is kept
void baumFuellen(QComboBox* Box, const QString& Sql, QObject* Besitzer, bool NurEndknoten = false)
{
    // Index 0 is the blank entry, so it counts as no choice, just like an empty box.
    const int gewaehlt = Box->currentIndex() > 0 ? Box->currentData().toInt() : -1;
    struct Zeile {
        Knoten k;
        int ober;
    };
    QList<Zeile> reihe;  // in name order
    QSet<int> alle;
    // The statement gets a transaction of its own, which is deleted on both the normal and the
    // failing path. The guard and the query live inside the try block and so are gone before the
    // transaction is deleted.
    mv::db::Transaction* ta = datenzugriff::neueTransaktion(Besitzer, QStringLiteral("ta_Lokal"));
    try {
        TransaktionsWaechter w(datenzugriff::gebunden(ta), TransaktionsBeginn::Neu);
        auto q = datenzugriff::abfrage(ta, Sql);
        for (q->open(); !q->eof(); q->next()) {
            reihe.append({{q->field(0).asInteger(), q->field(1).asString().trimmed()}, q->field(2).asInteger()});
            // All numbers read are remembered, because whether a parent exists can only be decided
            // once every row is in.
            alle.insert(q->field(0).asInteger());
        }
        q->close();
        w.festschreiben();
    } catch (...) {
        delete ta;
        throw;
    }
    delete ta;
    // parent 0, the node itself or a parent that does not exist: the top level
    QHash<int, QList<Knoten>> kinder;
    QList<Knoten> wurzeln;
    // Going through the rows in the order of the statement keeps the children of each node sorted
    // by name too.
    for (const Zeile& z : reihe) {
        if (z.ober == 0 || z.ober == z.k.nummer || !alle.contains(z.ober))
            wurzeln.append(z.k);
        else
            kinder[z.ober].append(z.k);
    }
    // Clearing and refilling would otherwise send index changes to the page, although the user has
    // chosen nothing.
    const QSignalBlocker sperre(Box);
    Box->clear();
    // The blank first entry stands for no choice; _Gewaehlte_Gruppen and the restoring of the
    // selection below rely on it being at index 0.
    Box->addItem(QString());
    if (NurEndknoten) {
        // A node is an end node when no row was filed below it. Its branch list holds just its own
        // number, so reading the selection works the same way as with the full tree.
        for (const Zeile& z : reihe)
            if (kinder.value(z.k.nummer).isEmpty()) {
                Box->addItem(z.k.name, z.k.nummer);
                Box->setItemData(Box->count() - 1, QVariantList{z.k.nummer}, kGruppeMitUnter);
            }
    } else {
        QSet<int> gesehen;
        // adds the nodes and their children below them; returns the numbers of the whole branch
        std::function<QList<int>(const QList<Knoten>&, int)> zweig = [&](const QList<Knoten>& knoten, int tiefe) {
            QList<int> unter;
            for (const Knoten& g : knoten) {
                if (gesehen.contains(g.nummer))
                    continue;  // a node named as its own ancestor
                gesehen.insert(g.nummer);
                // The position is noted before the children are added, since the recursion moves
                // the count on while the branch list still belongs to this entry.
                const int index = Box->count();
                Box->addItem(QString(tiefe * 3, QLatin1Char(' ')) + g.name, g.nummer);
                QList<int> ast{g.nummer};
                ast += zweig(kinder.value(g.nummer), tiefe + 1);
                // With 2 and 4 below 1, and 3 below 2, entry 1 carries 1, 2, 3, 4, entry 2 carries
                // 2, 3, and the end nodes only themselves. The list is stored as variants because
                // item data can hold nothing else.
                QVariantList werte;
                for (int n : ast)
                    werte << n;
                Box->setItemData(index, werte, kGruppeMitUnter);
                unter += ast;
            }
            return unter;
        };
        zweig(wurzeln, 0);
    }
    // The old choice is looked up by number, not by position, as the order may have changed. If it
    // is gone, the blank entry is selected.
    const int index = gewaehlt >= 0 ? Box->findData(gewaehlt) : -1;
    Box->setCurrentIndex(index > 0 ? index : 0);
}

} // namespace

// Fills the box with the group tree of the part type. A null parent is read as 0 and so lands at
// the top level, and the number settles the order of equal names.
void _Gruppen_Fuellen(QComboBox* Gruppen, const QString& TeileArt, QObject* Besitzer)
{
    baumFuellen(Gruppen,
                TeileArt == QLatin1String("M")
                    ? QStringLiteral("select NUMMER, BEZEICHNUNG, coalesce(OBERNUMMER, 0) from MATGRUPP order by BEZEICHNUNG, NUMMER")
                    : QStringLiteral("select NUMMER, GRUPPENNAME, coalesce(OBERNUMMER, 0) from ARTIKELGRUPPEN "
                                     "order by GRUPPENNAME, NUMMER"),
                Besitzer);
}

// Locations with a negative number are left out; a location whose parent is one of them moves to
// the top level, because that parent is not among the rows read.
void _Lagerorte_Fuellen(QComboBox* Lagerorte, QObject* Besitzer, bool NurEndknoten)
{
    baumFuellen(Lagerorte,
                QStringLiteral("select NUMMER, LAGERORT, coalesce(OBERNUMMER, 0) from LAGERORT where NUMMER >= 0 "
                               "order by LAGERORT, NUMMER"),
                Besitzer, NurEndknoten);
}

// Gives the numbers to filter by. No choice returns an empty list, which the movement statement
// takes as no restriction. With MitUntergruppen the branch stored by the filling is returned, for
// example 1, 2, 3, 4 for group 1, otherwise only the 1.
QList<int> _Gewaehlte_Gruppen(const QComboBox* Gruppen, bool MitUntergruppen)
{
    QList<int> l;
    if (Gruppen->currentIndex() <= 0 || Gruppen->currentText().trimmed().isEmpty())
        return l;
    if (!MitUntergruppen)
        return {Gruppen->currentData().toInt()};
    for (const QVariant& v : Gruppen->currentData(kGruppeMitUnter).toList())
        l << v.toInt();
    return l;
}

void _Teileliste_F8(const QString& TeileArt, QLineEdit* Ziel)
{
    const QString klasse = TeileArt == QLatin1String("M") ? QStringLiteral("TFMatlist") : QStringLiteral("TFArtListe");
    // If the list's form class is not registered, the user is told and the field stays as it is.
    if (!Formularregister().vorhanden(klasse)) {
        _Nicht_Enthalten_Melden(klasse);
        return;
    }
    // the list is made once, owned by the main window, and kept
    mv::vcl::Form* liste = Formularregister().letzteInstanz(klasse);
    if (!liste)
        liste = Formularregister().erzeugen(klasse, _Hauptfenster());
    if (!liste)
        return;
    // the list stays for the next call
    const QString nr = _Auswahl_Modal(liste, false).Nummer.trimmed();
    // An empty number, as when nothing was chosen, leaves the field untouched. A longer number is
    // cut to what the field can take.
    if (!nr.isEmpty())
        Ziel->setText(Ziel->maxLength() > 0 ? nr.left(Ziel->maxLength()) : nr);
}

// Checks that the part exists before opening its form, so that a number typed wrongly or a deleted
// part ends in a message instead. An empty number does nothing.
void _Teil_Oeffnen(const QString& TeileArt, const QString& TeileNr, QObject* Besitzer)
{
    const bool material = TeileArt == QLatin1String("M");
    const QString nr = TeileNr.trimmed();
    if (nr.isEmpty())
        return;
    bool vorhanden = false;
    bool zahl = true;
    const int materialNr = nr.toInt(&zahl);
    // Material numbers are integers. Text such as "A12" skips the query for a material and goes
    // straight to the message, while article numbers are looked up as text.
    if (!material || zahl) {
        mv::db::Transaction* ta = datenzugriff::neueTransaktion(Besitzer, QStringLiteral("ta_Lokal"));
        try {
            TransaktionsWaechter w(datenzugriff::gebunden(ta), TransaktionsBeginn::Neu);
            auto q = material ? datenzugriff::abfrage(ta, QStringLiteral("select count(*) from MATSTAMM where MATERIALNR = :nr"),
                                                    {{QStringLiteral("nr"), materialNr}})
                              : datenzugriff::abfrage(ta, QStringLiteral("select count(*) from ARTIKEL where ARTIKELNR = :nr"),
                                                    {{QStringLiteral("nr"), nr}});
            q->open();
            // A count without grouping returns exactly one row, so the field can be read without
            // testing for the end.
            vorhanden = q->field(0).asInteger() > 0;
            q->close();
            w.festschreiben();
        } catch (...) {
            delete ta;
            throw;
        }
        delete ta;
    }
    if (!vorhanden) {
        mv::vcl::messageDlg((material ? QStringLiteral("Das Material mit der Materialnummer '")
                                      : QStringLiteral("Der Artikel mit der Artikelnummer '"))
                                + nr + QStringLiteral("'\r\nist nicht vorhanden oder wurde aus dem System gelöscht."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    if (material)
        _Material_Oeffnen_Text(nr);
    else
        _Artikel_Oeffnen(nr, -1, -1);
}

// Belongs to the filter field and goes with it. The completer shows every loaded number whatever
// has been typed, and its model stays empty until Laden fills it.
TChargenAuswahl::TChargenAuswahl(QLineEdit* Filter, QLineEdit* TeileNr, const QString& Meldung, std::function<bool()> Aehnlich)
    : QObject(Filter), m_filter(Filter), m_teil(TeileNr), m_meldung(Meldung), m_aehnlich(std::move(Aehnlich))
{
    auto* c = new QCompleter(new QStringListModel(this), this);
    c->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    c->setObjectName(QStringLiteral("cmp_Chargen"));
    Filter->setCompleter(c);
}

// Loads the batch numbers into the field's completer and opens the popup if wanted. Loading for a
// part needs a part number; without one the user gets the message passed to the constructor, the
// earlier numbers stay, and the result is false.
bool TChargenAuswahl::Laden(bool ZumTeil, bool Zeigen)
{
    const QString teil = m_teil->text().trimmed();
    if (ZumTeil && teil.isEmpty()) {
        mv::vcl::messageDlg(m_meldung, mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return false;
    }
    // The data module is created on the first load and kept as a child for later ones.
    if (!m_daten)
        m_daten = new T_dataChargen(this);
    auto* daten = static_cast<T_dataChargen*>(m_daten);
    // "Ähnlichkeitssuche": the part numbers that start with the text
    const bool aehnlich = m_aehnlich && m_aehnlich();
    // For the part "12" the similarity search asks for "12%" and the plain one for exactly "12".
    // Without ZumTeil the part number is ignored.
    const QStringList nummern = !ZumTeil  ? daten->_Get_Chargen()
                                : aehnlich ? daten->_Get_Chargen_TeileNr(teil + QLatin1Char('%'), true)
                                           : daten->_Get_Chargen_TeileNr(teil, false);
    // The cast relies on the string list model that the constructor gave the completer; a
    // different completer on the field would break it here and in Nummern.
    auto* modell = static_cast<QStringListModel*>(m_filter->completer()->model());
    modell->setStringList(nummern);
    if (Zeigen && m_filter->isVisible())
        m_filter->completer()->complete();
    return true;
}

QStringList TChargenAuswahl::Nummern() const
{
    return static_cast<QStringListModel*>(m_filter->completer()->model())->stringList();
}

// The field name of a column is kept as a property of the list, for column 3 under "feld3". A
// column without the property gives an empty string.
QString _Spaltenfeld(const QTableWidget* Liste, int Spalte)
{
    return Liste->property(QByteArray("feld") + QByteArray::number(Spalte)).toString();
}

// Builds the page's context menu and hands back its parts. Only the reset item is connected here;
// the checkable SQL item is left to whoever takes the struct.
TSystemMenue _System_Menue(QWidget* Seite)
{
    TSystemMenue m;
    m.ppm_System = fensterbau::benannt(new QMenu(Seite), "ppm_System");
    m.mi_AnzeigeZuruecksetzen = m.ppm_System->addAction(QStringLiteral("Anzeige zurücksetzen (Standardeinstellungen)"));
    m.mi_AnzeigeZuruecksetzen->setObjectName(QStringLiteral("mi_AnzeigeZuruecksetzen"));
    m.mi_SqlAnzeige = m.ppm_System->addAction(QStringLiteral("SQL-Anzeige aktivieren"));
    m.mi_SqlAnzeige->setObjectName(QStringLiteral("mi_SqlAnzeige"));
    m.mi_SqlAnzeige->setCheckable(true);
    // Without this policy the page wouldn't send the signal connected below.
    Seite->setContextMenuPolicy(Qt::CustomContextMenu);
    // The pointer is copied because the lambda outlives the local struct.
    QMenu* menue = m.ppm_System;
    QObject::connect(Seite, &QWidget::customContextMenuRequested, menue,
                     [Seite, menue](const QPoint& p) { menue->popup(Seite->mapToGlobal(p)); });
    QObject::connect(m.mi_AnzeigeZuruecksetzen, &QAction::triggered, Seite,
                     [Seite] { mv::vcl::guarded([Seite] { _Anzeige_Zuruecksetzen(Seite); }); });
    return m;
}

// Asks first, then has the stored layout removed. The open page doesn't change; the defaults apply
// when the form is next opened.
void _Anzeige_Zuruecksetzen(QWidget* Seite)
{
    if (mv::vcl::messageDlg(QStringLiteral("Sollen die Einstellungen des Formulars auf die\r\nStandardeinstellungen zurückgesetzt "
                                           "werden?\r\n\r\nDie Standardeinstellungen werden beim nächsten\r\nAufruf des "
                                           "Formulars aktiv."),
                            mv::vcl::MsgType::Confirmation, mv::vcl::mbYesNo)
        == mv::vcl::mrNo)
        return;
    // the page's grids are stored with the layout of the overview that holds it
    TFQuorForm_MV* fenster = nullptr;
    // The search climbs from the page's parent to the nearest overview form. Without such a form,
    // or without a handler at the process control, nothing is deleted.
    for (QObject* o = Seite->parent(); o && !fenster; o = o->parent())
        fenster = qobject_cast<TFQuorForm_MV*>(o);
    if (TMDIProcessControl_MV* pc = MDIProcessControl_MV; pc && pc->OnDeleteFromRegistry && fenster)
        pc->OnDeleteFromRegistry(fenster);
}

// Adds a small clear button behind a filter field. A widget that already has a box layout gets the
// button in it and is returned itself; any other is moved into a new row, so the caller must place
// the returned widget, not Zeile. The button's action is left to the caller.
QWidget* _Loeschknopf_Anfuegen(QWidget* Zeile, const char* Name, const QString& Hinweis, QToolButton** Knopf)
{
    QWidget* zeile = Zeile;
    auto* box = qobject_cast<QBoxLayout*>(Zeile->layout());
    if (!box) {
        zeile = new QWidget(Zeile->parentWidget());
        box = new QHBoxLayout(zeile);
        box->setContentsMargins(0, 0, 0, 0);
        box->addWidget(Zeile, 1);
    }
    auto* knopf = fensterbau::benannt(new QToolButton(zeile), Name);
    knopf->setText(QStringLiteral("X"));
    knopf->setToolTip(Hinweis);
    // The button never takes the focus, so a click leaves it in the field being edited.
    knopf->setFocusPolicy(Qt::NoFocus);
    box->addWidget(knopf);
    *Knopf = knopf;
    return zeile;
}

// Builds the part number field with its F8 button and returns the row holding both. The field is
// created under Eltern and becomes a child of the row when added to the layout.
QWidget* _Teilenummer_Zeile(QWidget* Eltern, const char* EditName, const char* KnopfName, bool Material, QLineEdit** Edit,
                            QPushButton** Knopf)
{
    auto* edit = fensterbau::benannt(new QLineEdit(Eltern), EditName);
    // 40 characters is also the length to which the movement statement casts material numbers for
    // comparison, and the limit _Teileliste_F8 cuts to.
    edit->setMaxLength(40);
    auto* nummer = new QWidget(Eltern);
    auto* nummerZeile = new QHBoxLayout(nummer);
    nummerZeile->setContentsMargins(0, 0, 0, 0);
    auto* knopf = fensterbau::knopf(nummer, QLatin1String(KnopfName), QStringLiteral("F8"));
    knopf->setToolTip(Material ? QStringLiteral("Materialliste öffnen (F8)") : QStringLiteral("Artikelliste öffnen (F8)"));
    nummerZeile->addWidget(edit, 1);
    nummerZeile->addWidget(knopf);
    *Edit = edit;
    *Knopf = knopf;
    return nummer;
}

// Takes an existing filter field into a new row with the buttons for the part's batches, all
// batches and clearing. The buttons and the selection object come back in Zeile; the clear button
// is not connected here.
QWidget* _Chargen_Zeile(QWidget* Eltern, QLineEdit* Filter, QLineEdit* TeileNr, bool Material, const QString& Meldung,
                        std::function<bool()> Aehnlich, TChargenZeile& Zeile)
{
    auto* charge = new QWidget(Eltern);
    auto* zeile = new QHBoxLayout(charge);
    zeile->setContentsMargins(0, 0, 0, 0);
    Filter->setParent(charge);
    Zeile.ZumTeil = fensterbau::knopf(charge, QStringLiteral("btn_GetChargenTeileNr"),
                                      Material ? QStringLiteral("Nur zum Material") : QStringLiteral("Nur zum Artikel"));
    Zeile.Alle = fensterbau::knopf(charge, QStringLiteral("btn_GetChargenAlle"), QStringLiteral("Alle"));
    zeile->addWidget(Filter, 1);
    zeile->addWidget(Zeile.ZumTeil);
    zeile->addWidget(Zeile.Alle);
    // The row already has a box layout, so the clear button joins it and the widget returned is
    // the row itself.
    QWidget* mitKnopf = _Loeschknopf_Anfuegen(charge, "btn_FilterChargenNrLoeschen",
                                              QStringLiteral("Filter Chargennummer zurücksetzen"), &Zeile.Loeschen);
    TChargenAuswahl* auswahl = new TChargenAuswahl(Filter, TeileNr, Meldung, std::move(Aehnlich));
    Zeile.Auswahl = auswahl;
    // With the selection object as context, the connections end when it is destroyed together with
    // the filter field.
    QObject::connect(Zeile.ZumTeil, &QPushButton::clicked, auswahl,
                     [auswahl] { mv::vcl::guarded([auswahl] { auswahl->Laden(true); }); });
    QObject::connect(Zeile.Alle, &QPushButton::clicked, auswahl,
                     [auswahl] { mv::vcl::guarded([auswahl] { auswahl->Laden(false); }); });
    return mitKnopf;
}

void _Filterspalte(QBoxLayout* Seite, QWidget* Filter, const QList<QPushButton*>& Aktionen)
{
    auto* spalte = new QVBoxLayout;
    // The scrolling filter area takes all the spare height, so the action buttons below it stay
    // visible in a low window.
    spalte->addWidget(rollspalte(Filter, QStringLiteral("sb_Filter")), 1);
    auto* knoepfe = new QHBoxLayout;
    for (QPushButton* k : Aktionen)
        knoepfe->addWidget(k);
    // The stretch keeps the buttons at the left at their own width.
    knoepfe->addStretch(1);
    spalte->addLayout(knoepfe);
    Seite->addLayout(spalte);
}

} // namespace lageruebersicht
