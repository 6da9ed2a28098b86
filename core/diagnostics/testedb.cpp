/*
 * Shows the open queries and tables of a form with their SQL and parameters, and lets an
 * administrator run a changed statement in a query of that form. _Diagnose_Einrichten hooks the
 * window into the data module; opening it fills the tree from the form's components. A node keeps
 * a component's name, kind and statement, not a pointer to it. Showing parameters and running SQL
 * therefore look the queries up again in m_formular, the form remembered by the last filling.
 */
#include "core/diagnostics/testedb.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/data/dataglobal.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/vcl/components.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"

namespace {

// Item data roles of a tree node: the statement it shows and the component kind it stands for.
enum Rolle { rolleSql = Qt::UserRole + 1, rolleArt };

const QStringList& alleArten()
{
    static const QStringList arten = {QStringLiteral("TIBQuery"), QStringLiteral("TIBTable"),
                                      QStringLiteral("TIBDataSet"), QStringLiteral("TQuery"),
                                      QStringLiteral("TTable"),     QStringLiteral("TDAOTable"),
                                      QStringLiteral("TDAOQuery"),  QStringLiteral("TwwTable"),
                                      QStringLiteral("TwwQuery")};
    return arten;
}

bool istTabelle(const QString& art)
{
    return art.endsWith(QLatin1String("Table"));
}

bool istQuery(const QString& art)
{
    // TIBDataSet and TDAOQuery are left out on purpose of the callers' checks: SQL_Ausfuehren does
    // nothing for them, and KnotenAnzeigen admits TIBDataSet separately.
    return art == QLatin1String("TIBQuery") || art == QLatin1String("TQuery") || art == QLatin1String("TwwQuery");
}

// the statement a node shows: a table's name, else the select statement
QString anweisung(const mv::db::Query* q, const QString& art)
{
    if (istTabelle(art)) {
        // QObject::property gives an invalid QVariant when the object has no such property; the
        // SQL text is then used for a table as well.
        const QVariant tabelle = q->property("TableName");
        if (tabelle.isValid())
            return tabelle.toString();
    }
    return q->sql();
}

// Looks the queries up at the moment of use, by exact name and kind. The result is a list because
// several components may match, and it is empty without a form or when nothing matches any more.
QList<mv::db::Query*> queriesNamens(QWidget* formular, const QString& name, const QString& art)
{
    QList<mv::db::Query*> liste;
    if (!formular)
        return liste;
    for (const mv::vcl::ComponentInfo& c : mv::vcl::componentsOf(formular)) {
        auto* q = qobject_cast<mv::db::Query*>(c.object);
        if (q && c.name == name && TfTeste_DB::Arten(q).contains(art))
            liste << q;
    }
    return liste;
}

} // namespace

std::function<bool()>& Administratormodus_Abfrage()
{
    // The returned reference is the place where the application assigns its check. As long as
    // nothing is assigned the function is empty, and SQL_Ausfuehren treats that as not being in
    // administrator mode.
    static std::function<bool()> abfrage;
    return abfrage;
}

QStringList TfTeste_DB::Arten(const QObject* komponente)
{
    if (!qobject_cast<const mv::db::Query*>(komponente))
        return {};
    QString klasse = mv::vcl::componentClassName(komponente);
    // A query whose class name is not in the list is handled as a TIBQuery, so every query object
    // gets at least one kind. An object that is not a query, or null, gets an empty list.
    if (!alleArten().contains(klasse))
        klasse = QStringLiteral("TIBQuery");
    // an InfoPower query is also a TQuery, an InfoPower table also a TTable
    if (klasse == QLatin1String("TwwQuery"))
        return {QStringLiteral("TQuery"), QStringLiteral("TwwQuery")};
    if (klasse == QLatin1String("TwwTable"))
        return {QStringLiteral("TTable"), QStringLiteral("TwwTable")};
    return {klasse};
}

TfTeste_DB::TfTeste_DB(QWidget* owner) : TFQuorForm(owner)
{
    setObjectName(QStringLiteral("fTeste_DB"));
    setCaption(QStringLiteral("fTeste_DB"));
    setFormStyle(mv::vcl::FormStyle::MdiChild);
    resize(760, 520);

    auto* haupt = new QHBoxLayout(this);
    auto* teiler = new QSplitter(this);
    teiler->setObjectName(QStringLiteral("sp_Teste_DB"));
    haupt->addWidget(teiler);

    tv_offene_Querys = new QTreeWidget(teiler);
    tv_offene_Querys->setObjectName(QStringLiteral("tv_offene_Querys"));
    tv_offene_Querys->setHeaderHidden(true);
    teiler->addWidget(tv_offene_Querys);

    auto* rechts = new QWidget(teiler);
    rechts->setObjectName(QStringLiteral("pnl_Rechts"));
    auto* rl = new QVBoxLayout(rechts);
    lbl_Typ = new QLabel(rechts);
    lbl_Typ->setObjectName(QStringLiteral("lbl_Typ"));
    rl->addWidget(lbl_Typ);
    auto* l1 = new QLabel(QStringLiteral("SQL in der Query / Tabelle"), rechts);
    l1->setObjectName(QStringLiteral("lbl_SQL"));
    rl->addWidget(l1);
    mo_SQL = new QPlainTextEdit(rechts);
    mo_SQL->setObjectName(QStringLiteral("mo_SQL"));
    mo_SQL->setLineWrapMode(QPlainTextEdit::NoWrap);
    rl->addWidget(mo_SQL, 3);
    auto* l2 = new QLabel(QStringLiteral("Parameter in der Query"), rechts);
    l2->setObjectName(QStringLiteral("lbl_Params"));
    rl->addWidget(l2);
    mo_Params = new QPlainTextEdit(rechts);
    mo_Params->setObjectName(QStringLiteral("mo_Params"));
    // Parameters are for reading only, while mo_SQL stays editable because SQL_Ausfuehren takes
    // its text as the new statement.
    mo_Params->setReadOnly(true);
    rl->addWidget(mo_Params, 1);
    auto* knoepfe = new QHBoxLayout;
    btn_SQL_Ausfuehren = new QPushButton(QStringLiteral("SQL ausführen"), rechts);
    btn_SQL_Ausfuehren->setObjectName(QStringLiteral("btn_SQL_Ausfuehren"));
    btn_Aktualisieren = new QPushButton(QStringLiteral("Aktualisieren"), rechts);
    btn_Aktualisieren->setObjectName(QStringLiteral("btn_Aktualisieren"));
    btn_Schliessen = new QPushButton(QStringLiteral("Schließen"), rechts);
    btn_Schliessen->setObjectName(QStringLiteral("btn_Schliessen"));
    knoepfe->addWidget(btn_SQL_Ausfuehren);
    knoepfe->addStretch(1);
    knoepfe->addWidget(btn_Aktualisieren);
    knoepfe->addWidget(btn_Schliessen);
    rl->addLayout(knoepfe);
    teiler->addWidget(rechts);
    teiler->setSizes({220, 520});

    // an MDI child leaves its owner's widget tree: it goes with the owner all the same
    if (auto* besitzer = qobject_cast<mv::vcl::Form*>(owner)) {
        // Passing this as the context object ends the connection together with the window. The
        // isDestroying check keeps the handler from freeing a window that is already being
        // destroyed.
        connect(&mv::vcl::Screen::instance(), &mv::vcl::Screen::formDestroying, this,
                [this, besitzer](mv::vcl::Form* f) {
                    if (f == besitzer && !isDestroying())
                        free();
                });
    }
    connect(tv_offene_Querys, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* k, QTreeWidgetItem*) { KnotenAnzeigen(k); });
    connect(btn_SQL_Ausfuehren, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { SQL_Ausfuehren(); }); });
    connect(btn_Aktualisieren, &QPushButton::clicked, this, [this] { Aktualisieren(); });
    connect(btn_Schliessen, &QPushButton::clicked, this, [this] { close(); });
}

void TfTeste_DB::_Offene_Tabellen_Fuellen(QWidget* formular)
{
    // The form is remembered for Aktualisieren and the later lookups. Nodes are appended to those
    // already there, so callers clear the tree first.
    m_formular = formular;
    if (!formular)
        return;
    for (const mv::vcl::ComponentInfo& c : mv::vcl::componentsOf(formular)) {
        auto* q = qobject_cast<mv::db::Query*>(c.object);
        if (!q || !q->active())
            continue;
        // A component gets one node for each of its kinds: a TwwQuery named "qry" appears twice,
        // once as TQuery and once as TwwQuery.
        for (const QString& art : Arten(q)) {
            auto* k = new QTreeWidgetItem(tv_offene_Querys, QStringList(c.name));
            // The statement is stored as it is now; a later change in the component shows up only
            // after Aktualisieren.
            k->setData(0, rolleSql, anweisung(q, art));
            k->setData(0, rolleArt, art);
        }
    }
}

void TfTeste_DB::Aktualisieren()
{
    // Refilling discards text in mo_SQL that has not been run.
    tv_offene_Querys->clear();
    mo_SQL->clear();
    mo_Params->clear();
    lbl_Typ->clear();
    _Offene_Tabellen_Fuellen(m_formular);
}

void TfTeste_DB::KnotenAnzeigen(QTreeWidgetItem* knoten)
{
    mo_Params->clear();
    // There may be no current node, for example after the tree was cleared, so the display is
    // emptied.
    if (!knoten) {
        lbl_Typ->clear();
        mo_SQL->clear();
        return;
    }
    const QString name = knoten->text(0);
    const QString art = knoten->data(0, rolleArt).toString();
    lbl_Typ->setText(name + QStringLiteral(" = ") + art);
    mo_SQL->setPlainText(knoten->data(0, rolleSql).toString());
    // Tables and the TDAOQuery kind stop here, with the parameter box already emptied above.
    if (!istQuery(art) && art != QLatin1String("TIBDataSet"))
        return;
    QStringList zeilen;
    // Unlike the statement, the parameters are read from the live components. If several queries
    // match, their parameters follow one another in the same box, one "name = value" per line.
    for (mv::db::Query* q : queriesNamens(m_formular, name, art)) {
        mv::db::Params& params = q->params();
        for (int i = 0; i < params.count(); ++i) {
            const mv::db::Param& p = params[i];
            QString wert;
            // A data set's value that QVariant cannot convert to text is shown as an integer
            // instead of through asString.
            if (art == QLatin1String("TIBDataSet") && p.value().isValid() && !p.value().canConvert<QString>())
                wert = QString::number(p.asInteger());
            else
                wert = p.asString();
            zeilen << p.name() + QStringLiteral(" = ") + wert;
        }
    }
    mo_Params->setPlainText(zeilen.join(QLatin1Char('\n')));
}

void TfTeste_DB::SQL_Ausfuehren()
{
    QTreeWidgetItem* knoten = tv_offene_Querys->currentItem();
    if (!knoten)
        return;
    const QString art = knoten->data(0, rolleArt).toString();
    if (!istQuery(art))
        return;
    // The first test guards the second, because calling an empty std::function throws. The mode is
    // asked again on each run, also when the text was not edited.
    if (!Administratormodus_Abfrage() || !Administratormodus_Abfrage()()) {
        mv::vcl::messageDlg(QStringLiteral("Geänderte SQL-Befehle können nur im Administrator-Modus ausgeführt werden."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return;
    }
    const QString sql = mo_SQL->toPlainText();
    for (mv::db::Query* q : queriesNamens(m_formular, knoten->text(0), art)) {
        // Closed first, so that the transaction and the statement are not exchanged under an open
        // result set.
        q->close();
        // the statement runs in a read-only transaction of its own
        auto* lesen = q->findChild<mv::db::Transaction*>(QStringLiteral("ta_Teste_DB_Lesen"),
                                                         Qt::FindDirectChildrenOnly);
        // The transaction is a child of the query and is found again by its object name. Repeated
        // runs thus reuse one transaction per query, and it is deleted together with the query.
        if (!lesen) {
            lesen = new mv::db::Transaction(q);
            lesen->setObjectName(QStringLiteral("ta_Teste_DB_Lesen"));
            // With nowait a lock conflict fails at once instead of blocking the window, and
            // rec_version reads the last committed version of a record that another transaction is
            // changing.
            lesen->setParams({QStringLiteral("read"), QStringLiteral("read_committed"), QStringLiteral("rec_version"),
                              QStringLiteral("nowait")});
        }
        lesen->setDefaultDatabase(q->effectiveDatabase());
        q->setTransaction(lesen);
        q->setSql(sql);
        q->open();
    }
    // Reached only when the loop ended without an exception; otherwise the node keeps its former
    // statement. A second node of the same component keeps its old text until Aktualisieren.
    knoten->setData(0, rolleSql, sql);
}

TfTeste_DB* _Offene_Tabellen_Fenster_Oeffnen(QObject* formular)
{
    auto* form = qobject_cast<QWidget*>(formular);
    // An object that is not a widget, or null, opens no window and gives nullptr.
    if (!form)
        return nullptr;
    auto* fenster = mv::vcl::createForm<TfTeste_DB>(form);
    // The global always refers to the window opened last; earlier windows are not closed here.
    fTeste_DB = fenster;
    fenster->show();
    fenster->tv_offene_Querys->clear();
    fenster->_Offene_Tabellen_Fuellen(form);
    return fenster;
}

// Has to be called with the data module before the module can open this window through its hook;
// without a module nothing is installed.
void _Diagnose_Einrichten(T_dataGlobal* datenmodul)
{
    if (datenmodul)
        datenmodul->setOffeneTabellenFenster([](QObject* f) { _Offene_Tabellen_Fenster_Oeffnen(f); });
}
