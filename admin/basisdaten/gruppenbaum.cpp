/*
 * Builds a sorted forest from flat group rows and answers questions about it by group number. The
 * constructor does all the linking: it indexes the numbers, sorts the positions, links children to
 * parents and breaks rings. The other methods only read the result, and their walks down or up end
 * because no ring is left. Internally groups are positions in m_gruppen; the public methods
 * translate from and to numbers through m_index. The static helpers work on the nodes of a filled
 * tree control instead and need no TGruppenbaum object.
 */
#include "admin/basisdaten/gruppenbaum.h"

#include <QCollator>
#include <QLocale>
#include <QTreeWidget>
#include <algorithm>

// The header writes the role as a plain number; this stops the build should it ever differ from
// Qt's value.
static_assert(kRolleGruppennummer == Qt::UserRole, "tree node roles");

TGruppenbaum::TGruppenbaum(std::vector<TGruppe> Gruppen, bool NummerImNamen)
    : m_gruppen(std::move(Gruppen)), m_nummerImNamen(NummerImNamen)
{
    const int n = int(m_gruppen.size());
    m_index.reserve(n);
    for (int i = 0; i < n; ++i)
        m_index.insert(m_gruppen[size_t(i)].Nummer, i);

    // the order of every level: by name, then by number
    QCollator collator(QLocale(QLocale::German, QLocale::Germany));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Sort keys are computed once per name, so the sort compares finished keys instead of
    // collating both names at each comparison.
    std::vector<QCollatorSortKey> schluessel;
    schluessel.reserve(size_t(n));
    for (const TGruppe& g : m_gruppen)
        schluessel.push_back(collator.sortKey(g.Name));
    std::vector<int> reihenfolge(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        reihenfolge[size_t(i)] = i;
    std::sort(reihenfolge.begin(), reihenfolge.end(), [&](int a, int b) {
        const int c = schluessel[size_t(a)].compare(schluessel[size_t(b)]);
        if (c != 0)
            return c < 0;
        // Equal names, including those that differ only in case, fall back to the number, which
        // keeps the order the same on every load.
        return m_gruppen[size_t(a)].Nummer < m_gruppen[size_t(b)].Nummer;
    });

    m_kinder.assign(size_t(n), {});
    m_eltern.assign(size_t(n), -1);
    // Going through the groups in sorted order fills each list of children already sorted, so the
    // levels need no sort of their own.
    for (int i : reihenfolge) {
        const TGruppe& g = m_gruppen[size_t(i)];
        const auto oben = m_index.constFind(g.Obernummer);
        // A group stays without a parent (-1) when it names 0, itself or a number that is not
        // among the rows.
        if (g.Obernummer != 0 && g.Obernummer != g.Nummer && oben != m_index.constEnd()) {
            m_eltern[size_t(i)] = *oben;
            m_kinder[size_t(*oben)].push_back(i);
        }
    }
    // groups that are not reached from the top (their parents form a ring)
    // are taken to the top, one ring at a time
    std::vector<char> erreicht(static_cast<size_t>(n), 0);
    // Marks a group and everything below it with an explicit stack. The check for marked groups
    // also ends the walk inside a ring, where a child leads back to the start.
    auto markieren = [&](int start) {
        std::vector<int> stapel{start};
        while (!stapel.empty()) {
            const int i = stapel.back();
            stapel.pop_back();
            if (erreicht[size_t(i)])
                continue;
            erreicht[size_t(i)] = 1;
            for (int k : m_kinder[size_t(i)])
                stapel.push_back(k);
        }
    };
    for (int i : reihenfolge) {
        if (m_eltern[size_t(i)] < 0) {
            m_wurzeln.push_back(i);
            markieren(i);
        }
    }
    // Every group without a parent was marked above, so an unmarked one has a valid parent
    // position here. Example: 4 "A" names 5 as parent and 5 "B" names 4. Group 4 comes first, is
    // removed from the children of 5 and becomes a root; marking it reaches 5, which stays below
    // 4.
    for (int i : reihenfolge) {
        if (erreicht[size_t(i)])
            continue;
        auto& geschwister = m_kinder[size_t(m_eltern[size_t(i)])];
        geschwister.erase(std::remove(geschwister.begin(), geschwister.end(), i), geschwister.end());
        m_eltern[size_t(i)] = -1;
        m_wurzeln.push_back(i);
        markieren(i);
    }
    // Roots taken from rings were appended at the end, so the roots are put back into the common
    // order by their rank in it.
    if (m_wurzeln.size() > 1) {
        std::vector<int> rang(static_cast<size_t>(n));
        for (int r = 0; r < n; ++r)
            rang[size_t(reihenfolge[size_t(r)])] = r;
        std::sort(m_wurzeln.begin(), m_wurzeln.end(), [&](int a, int b) { return rang[size_t(a)] < rang[size_t(b)]; });
    }
}

// The pointer leads into m_gruppen and is valid only as long as this tree exists and is not
// assigned anew.
const TGruppe* TGruppenbaum::gruppe(int Nummer) const
{
    const auto it = m_index.constFind(Nummer);
    return it == m_index.constEnd() ? nullptr : &m_gruppen[size_t(*it)];
}

std::vector<int> TGruppenbaum::wurzeln() const
{
    std::vector<int> out;
    out.reserve(m_wurzeln.size());
    for (int i : m_wurzeln)
        out.push_back(m_gruppen[size_t(i)].Nummer);
    return out;
}

std::vector<int> TGruppenbaum::kinder(int Nummer) const
{
    std::vector<int> out;
    const auto it = m_index.constFind(Nummer);
    if (it == m_index.constEnd())
        return out;
    for (int i : m_kinder[size_t(*it)])
        out.push_back(m_gruppen[size_t(i)].Nummer);
    return out;
}

bool TGruppenbaum::hatKinder(int Nummer) const
{
    const auto it = m_index.constFind(Nummer);
    return it != m_index.constEnd() && !m_kinder[size_t(*it)].empty();
}

std::vector<int> TGruppenbaum::unterbaum(int Nummer) const
{
    std::vector<int> out;
    const auto it = m_index.constFind(Nummer);
    if (it == m_index.constEnd())
        return out;
    // Depth-first with a stack. Children are pushed in reverse so that the first one is taken
    // next: with 12 and 13 below 7, and 20 below 12, the result is 7, 12, 20, 13.
    std::vector<int> stapel{*it};
    while (!stapel.empty()) {
        const int i = stapel.back();
        stapel.pop_back();
        out.push_back(m_gruppen[size_t(i)].Nummer);
        const auto& k = m_kinder[size_t(i)];
        for (auto r = k.rbegin(); r != k.rend(); ++r)
            stapel.push_back(*r);
    }
    return out;
}

QString TGruppenbaum::idListe(int Nummer) const
{
    const std::vector<int> ids = unterbaum(Nummer);
    // An unknown group still gives a non-empty list.
    if (ids.empty())
        return QStringLiteral("-1");
    QString text;
    text.reserve(int(ids.size()) * 6);
    for (int id : ids) {
        if (!text.isEmpty())
            text += QLatin1Char(',');
        text += QString::number(id);
    }
    return text;
}

bool TGruppenbaum::liegtUnter(int Nummer, int Vorfahr) const
{
    auto it = m_index.constFind(Nummer);
    const auto ziel = m_index.constFind(Vorfahr);
    if (it == m_index.constEnd() || ziel == m_index.constEnd())
        return false;
    // Climbs from the group through its parents until the ancestor or the top (-1) is reached. The
    // start itself is compared too, so a group counts as lying under itself.
    for (int i = *it; i >= 0; i = m_eltern[size_t(i)]) {
        if (i == *ziel)
            return true;
    }
    return false;
}

QString TGruppenbaum::materialBeschriftung(const QString& Name, int Nummer, bool Oben)
{
    return Name + (Oben ? QStringLiteral("  (") : QStringLiteral(" (")) + QString::number(Nummer)
           + QLatin1Char(')');
}

QString TGruppenbaum::beschriftung(int Nummer) const
{
    const auto it = m_index.constFind(Nummer);
    if (it == m_index.constEnd())
        return QString();
    const TGruppe& g = m_gruppen[size_t(*it)];
    return m_nummerImNamen ? materialBeschriftung(g.Name, g.Nummer, m_eltern[size_t(*it)] < 0) : g.Name;
}

// Builds the node with its whole subtree by recursion; the nodes belong to no tree until the
// caller adds them. The plain name is stored apart from the caption, which may also contain the
// number.
QTreeWidgetItem* TGruppenbaum::knoten(int i, bool oben) const
{
    const TGruppe& g = m_gruppen[size_t(i)];
    auto* k = new QTreeWidgetItem;
    k->setText(0, m_nummerImNamen ? materialBeschriftung(g.Name, g.Nummer, oben) : g.Name);
    k->setData(0, kRolleGruppennummer, g.Nummer);
    k->setData(0, kRolleGruppenname, g.Name);
    const auto& kinder = m_kinder[size_t(i)];
    if (!kinder.empty()) {
        QList<QTreeWidgetItem*> unten;
        unten.reserve(qsizetype(kinder.size()));
        for (int c : kinder)
            unten.append(knoten(c, false));
        k->addChildren(unten);
    }
    return k;
}

void TGruppenbaum::fuellen(QTreeWidget* Baum) const
{
    if (!Baum)
        return;
    // Sorting is switched off so that the control does not rearrange the nodes while they are
    // added, and the previous setting is restored at the end.
    const bool sortiert = Baum->isSortingEnabled();
    Baum->setSortingEnabled(false);
    Baum->setUpdatesEnabled(false);
    Baum->clear();
    QList<QTreeWidgetItem*> oben;
    oben.reserve(qsizetype(m_wurzeln.size()));
    for (int i : m_wurzeln)
        oben.append(knoten(i, true));
    Baum->addTopLevelItems(oben);
    Baum->setUpdatesEnabled(true);
    Baum->setSortingEnabled(sortiert);
}

int TGruppenbaum::nummerVon(const QTreeWidgetItem* Knoten)
{
    // 0 without a node is the same value that marks the top as a parent number.
    return Knoten ? Knoten->data(0, kRolleGruppennummer).toInt() : 0;
}

QString TGruppenbaum::nameVon(const QTreeWidgetItem* Knoten)
{
    return Knoten ? Knoten->data(0, kRolleGruppenname).toString() : QString();
}

QString TGruppenbaum::idListe(const QTreeWidgetItem* Knoten)
{
    if (!Knoten)
        return QStringLiteral("-1");
    QString text = QString::number(nummerVon(Knoten));
    std::vector<const QTreeWidgetItem*> stapel;
    // Children are pushed from last to first, so the text follows the order shown in the tree.
    for (int i = Knoten->childCount() - 1; i >= 0; --i)
        stapel.push_back(Knoten->child(i));
    while (!stapel.empty()) {
        const QTreeWidgetItem* k = stapel.back();
        stapel.pop_back();
        text += QLatin1Char(',') + QString::number(nummerVon(k));
        for (int i = k->childCount() - 1; i >= 0; --i)
            stapel.push_back(k->child(i));
    }
    return text;
}

QTreeWidgetItem* TGruppenbaum::finden(QTreeWidget* Baum, int Nummer)
{
    if (!Baum)
        return nullptr;
    // Visits the nodes in tree order and returns the first match.
    for (QTreeWidgetItemIterator it(Baum); *it; ++it) {
        if (nummerVon(*it) == Nummer)
            return *it;
    }
    return nullptr;
}
