// The part picker of the bill of materials.
#include "articles/fertigung/fartikelstueckliteil.h"

#include <QAction>
#include <QHBoxLayout>
#include <QPushButton>
#include <QQueue>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/data/dataglobal.h"
#include "core/forms/fensterbau.h"
#include "core/globals.h"
#include "core/launcher/formuebergabe.h"
#include "core/data/datenzugriff.h"
#include "core/data/transaktionswaechter.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/text/format.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/screen.h"

using fensterbau::benannt;

namespace {

// thousands-grouped without decimals, right-aligned to six characters
QString menge(double m)
{
    return mv::text::formatFloat(QStringLiteral("#,##0"), m).rightJustified(6, QLatin1Char(' '));
}

// Each line break character becomes one space, so a "\r\n" in a description turns into two spaces
// and the text of a tree node stays on one line.
QString einzeilig(QString t)
{
    t.replace(QLatin1Char('\r'), QLatin1Char(' '));
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return t;
}

// The number stored under Qt::UserRole + 3 of a node. "B" and "E" give the same value at every
// level, while "K" and "D" have one only below the top: the early return for the top node must
// stay between the two groups. An unknown or empty type gives -1.
int bild(const QString& typ, bool wurzel)
{
    if (typ == QLatin1String("B"))
        return 1;
    if (typ == QLatin1String("E"))
        return 2;
    if (wurzel)
        return -1;
    if (typ == QLatin1String("K"))
        return 3;
    if (typ == QLatin1String("D"))
        return 7;
    return -1;
}

QString marke(const QString& typ)
{
    // The comparison binds tighter than the conditional, so "K" and "D" come back as they are.
    // Anything else becomes "A", including the empty type of a number not found in ARTIKEL.
    return typ == QLatin1String("K") || typ == QLatin1String("D") ? typ : QStringLiteral("A");
}

} // namespace

TFArtikelStueckliTeil::TFArtikelStueckliTeil(QWidget* owner) : mv::vcl::Form(owner)
{
    setObjectName(QStringLiteral("FArtikelStueckliTeil"));
    setCaption(QStringLiteral("Stuecklisten - Teil  auswählen:"));
    resize(600, 500);
    auto* l = new QVBoxLayout(this);
    tv_Teile = benannt(new QTreeWidget(this), "tv_Teile");
    tv_Teile->setHeaderHidden(true);
    tv_Teile->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // With this policy Qt shows the actions added to the tree as its context menu, so zweig needs
    // no menu of its own.
    tv_Teile->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* zweig = new QAction(QStringLiteral("Zweig selektieren"), tv_Teile);
    tv_Teile->addAction(zweig);
    connect(zweig, &QAction::triggered, this, [this] { mv::vcl::guarded([this] { _Zweig_Selektieren(); }); });
    l->addWidget(tv_Teile, 1);
    auto* k = new QHBoxLayout;
    k->addStretch(1);
    btn_Uebernehmen = mv::vcl::button(this, QStringLiteral("btn_Uebernehmen"), QStringLiteral("Übernehmen"));
    btn_Abbrechen = mv::vcl::button(this, QStringLiteral("btn_Abbrechen"), QStringLiteral("Abbrechen"));
    k->addWidget(btn_Uebernehmen);
    k->addWidget(btn_Abbrechen);
    l->addLayout(k);
    setModalResultButton(btn_Abbrechen, mv::vcl::mrCancel);
    setCancelButton(btn_Abbrechen);
    connect(btn_Uebernehmen, &QPushButton::clicked, this, [this] { mv::vcl::guarded([this] { btn_UebernehmenClick(); }); });
    const TFormularSchluessel s = _Formularschluessel(this);
    if (!s.Schluessel.trimmed().isEmpty())
        _Baum_Aufbauen(s.Schluessel.trimmed(), s.Schluessel_2.toDouble(), s.Schluessel_3, s.Schluessel_4);
}

void TFArtikelStueckliTeil::_Baum_Aufbauen(const QString& ArtikelNr, double Menge, const QString& Praefix,
                                           const QString& Start)
{
    tv_Teile->clear();
    mv::db::Transaction t;
    t.setParams(datenzugriff::rcParameter());
    datenzugriff::gebunden(&t);
    // Declared after t and therefore destroyed before it, while the transaction still exists. One
    // transaction covers the whole tree.
    TransaktionsWaechter waechter(&t);
    auto artikel = datenzugriff::abfrage(&t, QStringLiteral("select a.TYP, a.ARTIKELBEZ from ARTIKEL a where a.ARTIKELNR = "
                                                          ":cArtikelNr"));
    auto positionen = datenzugriff::abfrage(&t, QStringLiteral("select s.POS, s.UTEILNR, s.UTEILMENGE from STUECK_A s "
                                                             "where s.ARTIKELNR = :cArtikelNr order by s.POS, s.NUMMER"));
    // Reads type and description of one article through the shared query, which is closed first so
    // that the parameter can be set anew. Both texts are empty when there is no row. The type is
    // trimmed because it is compared with single letters later.
    auto lesen = [&](const QString& nr, QString& typ, QString& bez) {
        artikel->close();
        artikel->paramByName(QStringLiteral("cArtikelNr")).setAsString(nr);
        artikel->open();
        typ = artikel->eof() ? QString() : artikel->fieldByName(QStringLiteral("TYP")).asString().trimmed();
        bez = artikel->eof() ? QString() : einzeilig(artikel->fieldByName(QStringLiteral("ARTIKELBEZ")).asString());
        artikel->close();
    };
    QString typ, bez;
    lesen(ArtikelNr, typ, bez);
    auto* wurzel = new QTreeWidgetItem(tv_Teile);
    wurzel->setText(0, menge(Menge) + QStringLiteral("  ") + ArtikelNr + QStringLiteral("  ") + bez);
    wurzel->setData(0, RolleSchluessel, ArtikelNr);
    wurzel->setData(0, RolleTyp, marke(typ));
    // The three texts are joined, not added: prefix "12" and start "3" give 1230, and the nodes
    // below get 1231, 1232 and so on. If the joined text is no integer, the top gets 0.
    qint64 tag = (Praefix.trimmed() + Start.trimmed() + QLatin1Char('0')).toLongLong();
    wurzel->setData(0, RolleTag, tag);
    wurzel->setData(0, Qt::UserRole + 3, bild(typ, true));
    struct Eintrag {
        QString nr;
        double menge;
        QTreeWidgetItem* knoten;
        // The part numbers from the top down to this node, each enclosed by bars, as in "|A|B|".
        QString pfad;
    };
    QQueue<Eintrag> liste;
    // The top article is queued whatever its type, so it is opened even as "K" or "D". First in,
    // first out makes the walk go level by level, and the tags follow that order.
    liste.enqueue({ArtikelNr, Menge, wurzel, QLatin1Char('|') + ArtikelNr + QLatin1Char('|')});
    while (!liste.isEmpty()) {
        const Eintrag e = liste.dequeue();
        positionen->close();
        positionen->paramByName(QStringLiteral("cArtikelNr")).setAsString(e.nr);
        positionen->open();
        struct Pos {
            int pos;
            QString teil;
            double menge;
        };
        // The rows are copied out and the query closed before the parts are looked up, so
        // positionen is free for the next article in the queue.
        QList<Pos> zeilen;
        for (; !positionen->eof(); positionen->next())
            zeilen.append({positionen->fieldByName(QStringLiteral("POS")).asInteger(),
                           positionen->fieldByName(QStringLiteral("UTEILNR")).asString().trimmed(),
                           positionen->fieldByName(QStringLiteral("UTEILMENGE")).asDouble()});
        positionen->close();
        for (const Pos& p : zeilen) {
            // e.menge already holds the product of the levels above: 2 of the top article, 3 of a
            // part in it and 4 of a part in that give 6 and then 24.
            const double m = p.menge * e.menge;
            lesen(p.teil, typ, bez);
            auto* k = new QTreeWidgetItem(e.knoten);
            k->setText(0, QStringLiteral("P") + QString::number(p.pos) + QLatin1Char(' ') + menge(m)
                              + QStringLiteral("  ") + p.teil + QStringLiteral("  ") + bez);
            k->setData(0, RolleSchluessel, p.teil);
            k->setData(0, RolleTyp, marke(typ));
            k->setData(0, RolleTag, ++tag);
            k->setData(0, Qt::UserRole + 3, bild(typ, false));
            // The bars on both sides prevent a partial match: "|12|" is not found in "|112|".
            // Because the path belongs to one branch, a part used in two branches is opened in
            // both, while a part inside itself gets a node but is not queued, which ends the loop.
            const QString kennung = QLatin1Char('|') + p.teil + QLatin1Char('|');
            if (typ != QLatin1String("K") && typ != QLatin1String("D") && !e.pfad.contains(kennung))
                liste.enqueue({p.teil, m, k, e.pfad + p.teil + QLatin1Char('|')});
        }
    }
    waechter.festschreiben();
    tv_Teile->expandAll();
}

void TFArtikelStueckliTeil::btn_UebernehmenClick()
{
    // In extended selection the current node can be deselected, hence the second test. Only the
    // current node's part is handed over, even if a whole branch is selected. The result is mrOk
    // in both cases, so a caller has to look at the choice itself.
    QTreeWidgetItem* k = tv_Teile->currentItem();
    if (k && k->isSelected())
        _Auswahl_Geben(this, TAuswahl(k->data(0, RolleSchluessel).toString()));
    else
        _Auswahl_Zuruecknehmen(this);
    setModalResult(mv::vcl::mrOk);
    close();
}

void TFArtikelStueckliTeil::_Zweig_Selektieren()
{
    QTreeWidgetItem* k = tv_Teile->currentItem();
    if (!k)
        return;
    // A std::function, because the lambda calls itself by name. It adds to the selection and
    // deselects nothing; the current node stays the same, and so does the part that
    // btn_UebernehmenClick hands over.
    std::function<void(QTreeWidgetItem*)> waehlen = [&](QTreeWidgetItem* n) {
        n->setSelected(true);
        for (int i = 0; i < n->childCount(); ++i)
            waehlen(n->child(i));
    };
    waehlen(k);
}
