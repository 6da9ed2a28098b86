/*
 * Edits the table PERSONAL_KOSTENST from either side: one employee against all cost centres, or
 * one cost centre against all employees. The current tab decides which drop-down, grid and query
 * are in use, and gitter() and gewaehlteNummer() hide that choice from the other methods. Laden
 * fills the grid and stores in column 0 the number and the saved state of each row, next to the
 * check mark the user can change. Zeilen() reads the three back, Speichern hands them to
 * T_dataPersonal and loads again. After construction nothing is chosen, so Einstellen has to be
 * called before the window is shown.
 */
#include "partners/personal/fpersonal_kostenstellen.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/data/dataglobal.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "core/forms/ergebnisanzeige.h"
#include "core/forms/knopfzeile.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "core/forms/fehlermeldung.h"

using namespace datenzugriff;

namespace {

const QString kText = QStringLiteral("Treffen Sie hier Zuordnungen zwischen Personal und Kostenstellen. Mit Hilfe dieser "
                                     "Zuordnungen können zum Beispiel in der Betriebsdatenerfassung Einschränkungen "
                                     "hinsichtlich der von bestimmtem Personal buchbaren Kostenstellen erzielt werden.");
const QColor kZugeteilt(0xAA, 0xFF, 0xAA);  // light green (11206570)

QTableWidget* tabelle(QWidget* eltern, const char* name, const QStringList& titel)
{
    auto* t = new QTableWidget(0, titel.size(), eltern);
    t->setObjectName(QLatin1String(name));
    t->setHorizontalHeaderLabels(titel);
    // Stops the texts from being edited; the check boxes in column 0 can still be clicked.
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->verticalHeader()->hide();
    return t;
}

} // namespace

TFPersonal_Kostenstellen::TFPersonal_Kostenstellen(QWidget* owner) : mv::vcl::Form(owner)
{
    setObjectName(QStringLiteral("FPersonal_Kostenstellen"));
    setCaption(QStringLiteral("Zuordnungen Personal <--> Kostenstellen"));
    resize(720, 560);
    dataPersonal = new T_dataPersonal(this);
    auto* haupt = new QVBoxLayout(this);
    auto* kopf = new QLabel(kText, this);
    kopf->setWordWrap(true);
    haupt->addWidget(kopf);
    pcAnsicht = new QTabWidget(this);
    pcAnsicht->setObjectName(QStringLiteral("pcAnsicht"));
    auto* personal = new QWidget(pcAnsicht);
    auto* p = new QVBoxLayout(personal);
    auto* pk = new QHBoxLayout;
    cbPersonal = new QComboBox(personal);
    cbPersonal->setObjectName(QStringLiteral("cbPersonal"));
    lblPersonalNr = new QLabel(personal);
    lblPersonalNr->setObjectName(QStringLiteral("lblPersonalNr"));
    pk->addWidget(new QLabel(QStringLiteral("Auswahl Personal"), personal));
    pk->addWidget(cbPersonal, 1);
    pk->addWidget(lblPersonalNr);
    p->addLayout(pk);
    grdKostenstellen = tabelle(personal, "grdKostenstellen",
                               {QStringLiteral("Nummer"), QStringLiteral("Bezeichnung"), QStringLiteral("Arbeitsgang"),
                                QStringLiteral("Zuteilung")});
    p->addWidget(grdKostenstellen);
    pcAnsicht->addTab(personal, QStringLiteral("Personal"));
    auto* kosten = new QWidget(pcAnsicht);
    auto* k = new QVBoxLayout(kosten);
    auto* kk = new QHBoxLayout;
    cbKostenstelle = new QComboBox(kosten);
    cbKostenstelle->setObjectName(QStringLiteral("cbKostenstelle"));
    lblKostenstelleNr = new QLabel(kosten);
    lblKostenstelleNr->setObjectName(QStringLiteral("lblKostenstelleNr"));
    kk->addWidget(new QLabel(QStringLiteral("Auswahl Kostenstelle"), kosten));
    kk->addWidget(cbKostenstelle, 1);
    kk->addWidget(lblKostenstelleNr);
    k->addLayout(kk);
    grdPersonal = tabelle(kosten, "grdPersonal", {QStringLiteral("Nummer"), QStringLiteral("Name"),
                                                   QStringLiteral("Zuteilung")});
    k->addWidget(grdPersonal);
    pcAnsicht->addTab(kosten, QStringLiteral("Kostenstelle"));
    haupt->addWidget(pcAnsicht, 1);
    auto* knoepfe = new QHBoxLayout;
    btnSpeichern = fensterbau::knopf(this, QStringLiteral("btnSpeichern"), QStringLiteral("Änderungen übernehmen"));
    btnWechseln = fensterbau::knopf(this, QStringLiteral("btnWechseln"), QString());
    btnSchliessen = fensterbau::knopf(this, QStringLiteral("btnSchliessen"), QStringLiteral("Schließen"));
    knoepfe->addWidget(btnSpeichern);
    knoepfe->addWidget(btnWechseln);
    knoepfe->addStretch(1);
    knoepfe->addWidget(btnSchliessen);
    haupt->addLayout(knoepfe);

    auswahlFuellen();
    // Connected only now, because adding the first tab already emits currentChanged and would run
    // Laden before the other widgets exist.
    connect(pcAnsicht, &QTabWidget::currentChanged, this, [this] { mv::vcl::guarded([this] { Laden(); }); });
    for (QComboBox* c : {cbPersonal, cbKostenstelle})
        connect(c, &QComboBox::activated, this, [this] { mv::vcl::guarded([this] { Laden(); }); });
    connect(btnSpeichern, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Speichern(); }); });
    connect(btnWechseln, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { Ansicht_Wechseln(); }); });
    connect(btnSchliessen, &QPushButton::clicked, this, [this] { close(); });
}

TFPersonal_Kostenstellen::~TFPersonal_Kostenstellen() = default;

// Reads both drop-downs in one read transaction. An error is shown and not passed on, so the
// window still opens, with whatever entries had been read by then.
void TFPersonal_Kostenstellen::auswahlFuellen()
{
    try {
        mv::db::Transaction* t = gebunden(dataPersonal->ta_Lesen);
        if (!t->active())
            t->start();
        auto p = abfrage(t, QStringLiteral("select p.PERSNR, (p.NACHNAME || ', ' || p.VORNAME) as PERSONALNAME from "
                                           "PERSONAL p order by p.NACHNAME"));
        p->open();
        // The name is shown, the number goes along as item data. Einstellen and Ansicht_Wechseln
        // find entries by that number, so employees with the same name stay distinct.
        for (; !p->eof(); p->next())
            cbPersonal->addItem(p->field(1).asString(), p->field(0).asInteger());
        p->close();
        auto k = abfrage(t, QStringLiteral("select k.KOSTENSTNR, k.KOSTBEZ, k.ARBGANG from KOSTENST k order by "
                                           "k.KOSTENSTNR"));
        k->open();
        for (; !k->eof(); k->next())
            cbKostenstelle->addItem(k->field(1).asString(), k->field(0).asInteger());
        k->close();
        transaktionFestschreiben(t);
    } catch (const std::exception& e) {
        _Fehlermeldung(QStringLiteral("TFPersonal_Kostenstellen.FormShow()"),
                                    QStringLiteral("Problem beim Öffnen der Auswahllisten.\r\n") + fehlerText(e),
                                    fehlerText(e), &e);
    }
    // A combo box selects its first entry by itself when it is filled. Without the reset the
    // window would start with an employee and a cost centre nobody chose.
    cbPersonal->setCurrentIndex(-1);
    cbKostenstelle->setCurrentIndex(-1);
}

// Einstellen(0, 17, -1) chooses employee 17, leaves the cost centre empty and shows the personnel
// view. A number that is not in the drop-down gives -1 from findData() and so also ends as "none
// chosen". Any view other than 1 counts as 0.
void TFPersonal_Kostenstellen::Einstellen(int Ansicht, int PersNr, int KostenStNr)
{
    cbPersonal->setCurrentIndex(PersNr >= 0 ? cbPersonal->findData(PersNr) : -1);
    cbKostenstelle->setCurrentIndex(KostenStNr >= 0 ? cbKostenstelle->findData(KostenStNr) : -1);
    // currentChanged comes only if the tab really changes, so it cannot be relied on for loading.
    // It is blocked and Laden called directly, which gives exactly one load in both cases.
    const QSignalBlocker b(pcAnsicht);
    pcAnsicht->setCurrentIndex(Ansicht == 1 ? 1 : 0);
    Laden();
}

int TFPersonal_Kostenstellen::Ansicht() const
{
    return pcAnsicht->currentIndex();
}

QTableWidget* TFPersonal_Kostenstellen::gitter() const
{
    return Ansicht() == 1 ? grdPersonal : grdKostenstellen;
}

// -1 means that nothing is chosen. 0 is a possible number, so callers test for < 0.
int TFPersonal_Kostenstellen::gewaehlteNummer() const
{
    const QComboBox* c = Ansicht() == 1 ? cbKostenstelle : cbPersonal;
    return c->currentIndex() < 0 ? -1 : c->currentData().toInt();
}

// Rebuilds the grid from the database, so check marks not yet saved in this view are lost. It also
// sets the button texts for the view, which is why it has to run even when no number is chosen.
void TFPersonal_Kostenstellen::Laden()
{
    const bool personalsicht = Ansicht() == 0;
    btnWechseln->setText(personalsicht ? QStringLiteral("In Kosten-\r\nstellenansicht\r\nwechseln")
                                       : QStringLiteral("In Personal-\r\nansicht\r\nwechseln"));
    btnSpeichern->setToolTip(personalsicht ? QStringLiteral("Kostenstellenzuordnungen zu Personal speichern.")
                                           : QStringLiteral("Personalzuordnungen zu Kostenstellen speichern"));
    QTableWidget* t = gitter();
    // Emptied before the number is tested; otherwise the rows of the previous choice would stay on
    // screen when nothing is chosen.
    t->setRowCount(0);
    const int nummer = gewaehlteNummer();
    (personalsicht ? lblPersonalNr : lblKostenstelleNr)
        ->setText(nummer < 0 ? QString() : QStringLiteral("[%1]").arg(nummer));
    if (nummer < 0)
        return;
    try {
        mv::db::Transaction* tr = gebunden(dataPersonal->ta_Lesen);
        transaktionErneuern(tr);
        // The chosen number stands in the join condition and not in a where clause, so rows
        // without an assignment are kept and come out as 'N'. 'J' sorts before 'N', which puts the
        // assigned ones on top: with cost centres 10, 20, 30 and only 20 assigned, the order is
        // 20, 10, 30.
        auto q = personalsicht
                     ? abfrage(tr,
                               QStringLiteral("select k.KOSTENSTNR, k.KOSTBEZ, k.ARBGANG, case when (pk.PERSONALNR = "
                                              ":iPersonalNr) then 'J' else 'N' end as ZUTEILUNG from KOSTENST k left "
                                              "outer join PERSONAL_KOSTENST pk on ((k.KOSTENSTNR = pk.KOSTENSTNR) and "
                                              "(pk.PERSONALNR = :iPersonalNr)) order by ZUTEILUNG, k.KOSTENSTNR"),
                               {{QStringLiteral("iPersonalNr"), nummer}})
                     : abfrage(tr,
                               QStringLiteral("select p.PERSNR, (p.NACHNAME || ', ' || p.VORNAME) as NAME, case when "
                                              "(pk.KOSTENSTNR = :iKostenStNr) then 'J' else 'N' end as ZUTEILUNG from "
                                              "PERSONAL p left outer join PERSONAL_KOSTENST pk on ((pk.PERSONALNR = "
                                              "p.PERSNR) and (pk.KOSTENSTNR = :iKostenStNr)) order by ZUTEILUNG, "
                                              "p.NACHNAME"),
                               {{QStringLiteral("iKostenStNr"), nummer}});
        q->open();
        for (; !q->eof(); q->next()) {
            const int zeile = t->rowCount();
            t->insertRow(zeile);
            const bool zugeteilt = q->fieldByName(QStringLiteral("ZUTEILUNG")).asString() == QLatin1String("J");
            QStringList werte{q->field(0).asString(), q->field(1).asString()};
            // Only the personnel query has ARBGANG as its third field; in the other one that
            // position is ZUTEILUNG, which is added as text below. The number of values must match
            // the column titles given in the constructor.
            if (personalsicht)
                werte << q->field(2).asString();
            werte << (zugeteilt ? QStringLiteral("Zugeteilt") : QStringLiteral("Nicht zugeteilt"));
            for (int s = 0; s < werte.size(); ++s) {
                auto* item = new QTableWidgetItem(werte.at(s));
                // The colour marks the saved state. It does not follow the check mark, so a
                // changed row can be recognised until the next Laden.
                if (zugeteilt)
                    item->setBackground(kZugeteilt);
                t->setItem(zeile, s, item);
            }
            // Column 0 carries all that Zeilen() needs: the number under UserRole, the saved state
            // under UserRole + 1, and the wanted state as the check mark. Saved and wanted start
            // out equal, so a freshly loaded grid counts as unchanged.
            QTableWidgetItem* erste = t->item(zeile, 0);
            erste->setData(Qt::UserRole, q->field(0).asInteger());
            erste->setData(Qt::UserRole + 1, zugeteilt);
            erste->setFlags(erste->flags() | Qt::ItemIsUserCheckable);
            // the check marks show the current assignments
            erste->setCheckState(zugeteilt ? Qt::Checked : Qt::Unchecked);
        }
        q->close();
        transaktionFestschreiben(tr);
    } catch (const std::exception& e) {
        _Fehlermeldung(personalsicht ? QStringLiteral("TFPersonal_Kostenstellen._Get_Kostenstellen()")
                                                  : QStringLiteral("TFPersonal_Kostenstellen._Get_Personal()"),
                                    (personalsicht ? QStringLiteral("Problem beim Ermitteln der Kostenstellen zu Personal.\r\n")
                                                   : QStringLiteral("Problem beim Ermitteln des Personals zu Kostenstelle.\r\n"))
                                        + fehlerText(e),
                                    fehlerText(e), &e);
    }
}

// Gives number, saved state and wanted state for every row, changed or not. {20, true, false} is
// an assignment to be removed, {30, false, true} one to be added, and {10, false, false} needs
// nothing. Column 0 is read without a null test, because Laden sets an item there for each row it
// inserts.
QList<TZuordnung> TFPersonal_Kostenstellen::Zeilen() const
{
    QList<TZuordnung> l;
    const QTableWidget* t = gitter();
    for (int i = 0; i < t->rowCount(); ++i) {
        const QTableWidgetItem* e = t->item(i, 0);
        l.append({e->data(Qt::UserRole).toInt(), e->data(Qt::UserRole + 1).toBool(), e->checkState() == Qt::Checked});
    }
    return l;
}

// Changes the mark only; nothing is written before Speichern. It works on the view shown, and a
// number not listed there has no effect.
void TFPersonal_Kostenstellen::Waehlen(int Nummer, bool Gewaehlt)
{
    QTableWidget* t = gitter();
    for (int i = 0; i < t->rowCount(); ++i)
        if (t->item(i, 0)->data(Qt::UserRole).toInt() == Nummer)
            t->item(i, 0)->setCheckState(Gewaehlt ? Qt::Checked : Qt::Unchecked);
}

// Returns 0 without a chosen number. The first argument tells T_dataPersonal which side the number
// belongs to: true for an employee, false for a cost centre.
int TFPersonal_Kostenstellen::Speichern()
{
    const int nummer = gewaehlteNummer();
    if (nummer < 0)
        return 0;
    const T_dataPersonal::TZuordnungenGespeichert g =
        dataPersonal->_Zuordnungen_Speichern(Ansicht() == 0, nummer, Zeilen());
    // One failed row does not hide the others: each is reported separately, as an insert if the
    // row was checked and as a delete if it was not.
    for (const T_dataPersonal::TZuordnungFehlgeschlagen& f : g.Fehlgeschlagen)
        _Ergebnis_Zeigen(f.Ergebnis, f.Zeile.Gewaehlt ? QStringLiteral("TFPersonal_Kostenstellen._Insert_Data()")
                                                      : QStringLiteral("TFPersonal_Kostenstellen._Delete_Data()"));
    // Loads again after failures too, so the marks show what is really stored; a row that could
    // not be written falls back to its saved state and has to be marked again.
    Laden();
    return g.Geschrieben;
}

// Goes from the highlighted row to the other view with that row's number chosen. From employee 17
// with cost centre 20 highlighted it leads to cost centre 20 and all its employees. Without a
// highlighted row there is no target, and the result is false without a message.
bool TFPersonal_Kostenstellen::Ansicht_Wechseln()
{
    QTableWidget* t = gitter();
    if (t->rowCount() == 0 || t->currentRow() < 0)
        return false;
    const bool personalsicht = Ansicht() == 0;
    // Coming back to this view loads it again and would drop the marks, so changed rows have to be
    // saved or set back first.
    if (T_dataPersonal::_Zuordnung_Geaendert(Zeilen())) {
        mv::vcl::messageDlg(personalsicht
                                ? QStringLiteral("Es sind Änderungen an Zuordnungen von Kostenstellen\r\nzu Personal "
                                                 "festgestellt worden.\r\nBitte speichern Sie gegebenenfalls Ihre "
                                                 "Änderungen.")
                                : QStringLiteral("Es sind Änderungen an Zuordnungen von Personal zur \r\nKostenstelle "
                                                 "festgestellt worden.\r\nBitte speichern Sie gegebenenfalls Ihre "
                                                 "Änderungen."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return false;
    }
    // Taken from column 0 of the current row, whichever column the user clicked, since the number
    // is stored only there.
    const int andere = t->item(t->currentRow(), 0)->data(Qt::UserRole).toInt();
    QComboBox* c = personalsicht ? cbKostenstelle : cbPersonal;
    // The drop-down is set before the tab, because changing the tab runs Laden, which reads the
    // number from it. Setting the index does not emit activated, so the view is loaded once.
    c->setCurrentIndex(c->findData(andere));
    pcAnsicht->setCurrentIndex(personalsicht ? 1 : 0);
    return true;
}
