/*
 * Lays out a report definition with its data into pages of positioned items. layoutReport runs one
 * Layouter per pass, and a shared DataCache keeps tables, pictures and barcodes between passes.
 * Within a pass, runDetail walks the rows, opens and closes groups and calls itself for nested
 * details; place breaks pages, and build evaluates a band's elements through the EvalContext
 * methods. Expressions therefore see the current state: the stack of frames, the aggregate slots
 * and the page numbering. The order of moving the row, finishing a page, resetting slots and
 * placing a band decides what gets printed.
 */
#include "platform/report/layout.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QSet>
#include <cmath>
#include <optional>

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/params.h"
#include "platform/db/transaction.h"
#include "platform/db/transactionscope.h"
#include "platform/report/richtext.h"

namespace mv::report {

namespace {

// Data read during one render, shared by the layout passes.
struct DataCache {
    // Keys start with "C|" for tables from a data connection and "S|" for SQL results, so the two
    // kinds can't meet under one key.
    QHash<QString, std::shared_ptr<const DataTable>> tables;  // by view and parameter values
    std::unique_ptr<mv::db::Transaction> transaction;
    // the render's reads in one transaction, ended with the render (it goes
    // before the transaction it ends)
    std::optional<mv::db::TransactionScope> reading;
    // By resolved path; pictures that come as bytes from a field are not kept here.
    QHash<QString, QImage> images;
    QHash<QString, std::shared_ptr<const BarcodeShape>> barcodes;
};

// Running totals of one aggregate node in the report. The scope and owner say when the slot is
// reset, sourceView says whose rows it adds up. min and max mean something only while count is
// above 0.
struct Slot {
    enum class Scope { Page, Report, Detail, Group };
    const ExprNode* node = nullptr;
    QString kind;  // sum, count, min, max, avg
    QString sourceView;
    Scope scope = Scope::Report;
    // Used only to compare identity, so it must point at the definition inside the report and not
    // at a copy. Page and report slots leave it null.
    const void* owner = nullptr;  // DetailDef or GroupDef
    double sum = 0;
    double min = 0;
    double max = 0;
    qint64 count = 0;

    void reset()
    {
        sum = min = max = 0;
        count = 0;
    }
};

// One level of the nested details being run: the table and its current row. The innermost detail
// is at the back of the stack, and field lookups search from there outwards.
struct Frame {
    QString view;
    std::shared_ptr<const DataTable> table;
    int row = 0;
    const DetailDef* def = nullptr;
};

// An evaluated band that has no place yet: the item positions are relative to its top left corner,
// and the height already includes grown elements.
struct BuiltBand {
    std::vector<PageItem> items;
    double height = 0;
};

// Visits the non-empty expressions of an element, including those for position and size, so that
// an aggregate in one of them gets its slot too.
void forEachExpression(const ElementDef& e, const std::function<void(const Expression&)>& fn)
{
    for (const Expression* x : {&e.visible, &e.expr, &e.x.expr, &e.y.expr, &e.width.expr, &e.height.expr})
        if (!x->isEmpty())
            fn(*x);
    e.text.forEachExpression(fn);
}

// Accepts backslashes and resolves relative paths against the base directory: "img\logo.png" with
// base "/reports" gives "/reports/img/logo.png". An empty path stays empty, which image() takes as
// no picture.
QString resolvePath(const QString& baseDir, QString path)
{
    path = path.trimmed();
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (path.isEmpty())
        return path;
    if (QFileInfo(path).isRelative() && !baseDir.isEmpty())
        return QDir(baseDir).absoluteFilePath(path);
    return path;
}

// One layout pass over the report. An instance is used for a single run, because run() moves the
// document out; segmentCounts() and pageCountUsed() can still be asked afterwards.
class Layouter : public EvalContext {
public:
    Layouter(const LayoutInput& in, DataCache& cache, std::vector<int> previousCounts)
        : m_in(in), m_report(*in.report), m_cache(cache), m_prevCounts(std::move(previousCounts))
    {
    }

    Document run()
    {
        m_doc.title = m_report.title;
        m_doc.pageSize = QSizeF(m_report.page.width, m_report.page.height);
        // The slots must exist before the first page starts, since the page header may already
        // print an aggregate.
        compileAggregates();
        const PageSetup& pg = m_report.page;
        // The lowest position for body bands. With a page height of 297, a bottom margin of 10 and
        // a footer of 15 it is 272, which is also where finishPage puts the footer. The space is
        // kept free even on pages that the footer's page selection leaves out.
        m_bottom = pg.height - pg.bottom - (m_report.pageFooter ? m_report.pageFooter->height : 0);
        startPage();
        if (m_report.titleBand)
            place(*m_report.titleBand, true);
        for (const DetailDef& d : m_report.details)
            runDetail(d);
        if (m_report.summary)
            place(*m_report.summary, true);
        finishPage(true);
        return std::move(m_doc);
    }

    // Pages per numbering segment: the page list 0, 0, 1 gives the counts 2 and 1. A segment whose
    // only page was discarded by restartNumberingHere keeps a 0, so the index still matches the
    // segment number.
    std::vector<int> segmentCounts() const
    {
        std::vector<int> counts;
        for (int s : m_segmentOfPage) {
            if (size_t(s) >= counts.size())
                counts.resize(size_t(s) + 1, 0);
            ++counts[size_t(s)];
        }
        return counts;
    }
    bool pageCountUsed() const { return m_pageCountUsed; }

    // --- EvalContext ------------------------------------------------------

    QVariant fieldValue(const QString& view, const QString& field) override
    {
        // With a view named, the search goes from the open frames, innermost first, to the last
        // row of a detail that has finished, and finally to the first row of the view loaded as a
        // lookup.
        if (!view.isEmpty()) {
            for (auto it = m_frames.rbegin(); it != m_frames.rend(); ++it)
                if (it->view == view)
                    return valueIn(*it->table, it->row, field);
            auto last = m_lastRows.constFind(view);
            if (last != m_lastRows.constEnd())
                return valueIn(*last->first, last->second, field);
            const DataViewDef* def = m_in.project->findDataView(m_report, view);
            if (!def)
                throw ReportError(QStringLiteral("Unbekannte Datenansicht \"%1\" (in %1.%2)").arg(view, field));
            const auto table = lookupTable(*def);
            return valueIn(*table, 0, field);
        }
        // Without a view name the innermost open frame that has the field wins. After the frames
        // come finished details and lookups already loaded; a view not used so far is not loaded
        // for the sake of an unqualified name.
        for (auto it = m_frames.rbegin(); it != m_frames.rend(); ++it)
            if (it->table->fieldIndex(field) >= 0)
                return valueIn(*it->table, it->row, field);
        for (auto it = m_lastRows.constBegin(); it != m_lastRows.constEnd(); ++it)
            if (it->first->fieldIndex(field) >= 0)
                return valueIn(*it->first, it->second, field);
        for (auto it = m_lookups.constBegin(); it != m_lookups.constEnd(); ++it)
            if (it.value()->fieldIndex(field) >= 0)
                return valueIn(*it.value(), 0, field);
        throw ReportError(QStringLiteral("Unbekanntes Feld \"%1\" (Felder anderer Datenansichten mit Namen angeben: ANSICHT.FELD)")
                              .arg(field));
    }

    QVariant parameterValue(const QString& name) override
    {
        if (!m_in.parameter)
            return QVariant();
        const auto v = m_in.parameter(name);
        return v ? *v : QVariant();
    }

    // Counts from the start of the segment. If a segment starts after 3 pages, its first page
    // makes the list 4 long and 4 - 3 gives page 1. The page must therefore be in the list before
    // its header is evaluated.
    int pageNumber() override { return int(m_doc.pages.size()) - m_segmentStart; }

    int pageCount() override
    {
        // Records that the text depends on the count, which makes layoutReport run another pass.
        // The value itself comes from the pass before and is 0 as long as there is none.
        m_pageCountUsed = true;
        return size_t(m_segment) < m_prevCounts.size() ? m_prevCounts[size_t(m_segment)] : 0;
    }

    // Position of the row in the innermost detail, from 1; 0 outside a detail.
    int rowNumber() override { return m_frames.empty() ? 0 : m_frames.back().row + 1; }

    QVariant aggregateValue(const ExprNode& node) override
    {
        // Slots are found by the address of the node. An aggregate in a place compileAggregates
        // doesn't visit, such as a group key, has no slot and gives null.
        const int i = m_slotOf.value(&node, -1);
        if (i < 0)
            return QVariant();
        const Slot& s = m_slots[size_t(i)];
        if (s.kind == QLatin1String("count"))
            return s.count;
        if (s.kind == QLatin1String("sum"))
            return numberValue(s.sum);
        // Without counted values Min, Max and Avg are null, whereas Count and Sum above give 0.
        if (s.count == 0)
            return QVariant();
        if (s.kind == QLatin1String("min"))
            return numberValue(s.min);
        if (s.kind == QLatin1String("max"))
            return numberValue(s.max);
        return s.sum / double(s.count);
    }

    QDateTime now() override { return m_in.now; }

private:
    static QVariant numberValue(double d)
    {
        // Whole sums become integers so that they are treated like integer fields: 12.0 gives 12,
        // 12.5 stays a double. The limit lies just below 2^53, up to which a double holds each
        // integer exactly.
        if (d == std::trunc(d) && std::fabs(d) < 9.0e15)
            return qlonglong(d);
        return d;
    }

    static QVariant valueIn(const DataTable& t, int row, const QString& field)
    {
        const int col = t.fieldIndex(field);
        if (col < 0)
            throw ReportError(QStringLiteral("Die Datenansicht \"%1\" hat kein Feld \"%2\"").arg(t.name, field));
        // A row outside the table gives null, which covers a lookup into an empty table. An
        // unknown field is an error even then, because it is checked first.
        if (row < 0 || size_t(row) >= t.rows.size())
            return QVariant();
        return t.rows[size_t(row)][size_t(col)];
    }

    [[noreturn]] void failAt(const QString& message, SourcePos pos) const
    {
        throw ReportError(message, m_in.project->fileName, pos);
    }

    // re-raises an error of an expression with the place in the project file
    template <typename Fn>
    auto at(SourcePos pos, const QString& what, Fn&& fn) -> decltype(fn())
    {
        try {
            return fn();
        } catch (const ReportError& e) {
            // An error that already has a line keeps it: the innermost place is the most precise
            // one. Errors of other types than ReportError pass through unchanged.
            if (e.line() > 0)
                throw;
            failAt(what.isEmpty() ? e.reason() : QStringLiteral("%1: %2").arg(what, e.reason()), pos);
        }
    }

    QVariant eval(const Expression& x, SourcePos pos, const QString& what = QString())
    {
        return at(pos, what, [&] { return x.evaluate(*this); });
    }

    // --- data -------------------------------------------------------------

    std::shared_ptr<const DataTable> load(const DataViewDef& def, bool forDetail)
    {
        if (!def.connection.isEmpty()) {
            // The name alone is enough as key, since a data connection takes no parameters from
            // the rows around it.
            const QString key = QStringLiteral("C|") + def.name;
            if (auto t = m_cache.tables.value(key))
                return t;
            const DataConnection* c = nullptr;
            if (m_in.connections) {
                auto it = m_in.connections->constFind(def.connection.toUpper());
                if (it != m_in.connections->constEnd())
                    c = &it.value();
            }
            if (!c)
                failAt(QStringLiteral("Datenansicht \"%1\": die Datenverbindung \"%2\" wurde vom Programm nicht übergeben")
                           .arg(def.name, def.connection),
                       def.pos);
            auto t = std::make_shared<const DataTable>(at(def.pos, QString(), [&] { return loadDataConnection(def.name, *c); }));
            m_cache.tables.insert(key, t);
            return t;
        }
        if (!m_in.database)
            failAt(QStringLiteral("Datenansicht \"%1\": dem Berichtsprojekt wurde keine Datenbank übergeben").arg(def.name),
                   def.pos);
        // the parameters: fields of the rows around it, then project parameters
        const mv::db::ParsedSql parsed = mv::db::parseSqlParams(def.sql);
        QHash<QString, QVariant> values;
        for (const QString& name : parsed.names) {
            const QString upper = name.toUpper();
            std::optional<QVariant> v;
            if (forDetail) {
                for (auto it = m_frames.rbegin(); it != m_frames.rend() && !v; ++it)
                    if (it->table->fieldIndex(upper) >= 0)
                        v = valueIn(*it->table, it->row, upper);
            }
            if (!v && m_in.parameter)
                v = m_in.parameter(upper);
            if (!v)
                failAt(QStringLiteral("Datenansicht \"%1\": der Parameter :%2 hat keinen Wert").arg(def.name, name), def.pos);
            values.insert(upper, *v);
        }
        // The parameter values are part of the key, so a nested detail is queried once for each
        // distinct set of values and not again in a later pass. The type number keeps the integer
        // 7 and the text "7" apart.
        QString key = QStringLiteral("S|") + def.name;
        for (const QString& name : parsed.names) {
            const QVariant& v = values[name.toUpper()];
            key += QLatin1Char('|') + QString::number(v.typeId()) + QLatin1Char(':') + v.toString();
        }
        if (auto t = m_cache.tables.value(key))
            return t;
        // The transaction is created at the first SQL view that isn't in the cache, so a report
        // fed only by data connections never opens one.
        if (!m_cache.transaction) {
            m_cache.transaction = std::make_unique<mv::db::Transaction>();
            m_cache.transaction->setDefaultDatabase(m_in.database);
            m_cache.transaction->setParams({QStringLiteral("read"), QStringLiteral("read_committed"),
                                            QStringLiteral("rec_version"), QStringLiteral("nowait")});
        }
        // Opens the scope for the first read and again if the transaction is no longer active by
        // the time of a later read.
        if (!m_cache.reading || !m_cache.transaction->active())
            m_cache.reading.emplace(m_cache.transaction.get());
        auto t = std::make_shared<const DataTable>(at(def.pos, QString(), [&] {
            return loadSql(def.name, *m_in.database, *m_cache.transaction, def.sql,
                           [&](const QString& n) -> std::optional<QVariant> { return values.value(n.toUpper()); });
        }));
        m_cache.tables.insert(key, t);
        return t;
    }

    // Loads a view that is addressed by name without a running detail. The table stays the same
    // for the whole pass, as the rows around it have no influence on it.
    std::shared_ptr<const DataTable> lookupTable(const DataViewDef& def)
    {
        if (auto t = m_lookups.value(def.name))
            return t;
        auto t = load(def, false);
        m_lookups.insert(def.name, t);
        return t;
    }

    // --- aggregates -------------------------------------------------------

    void compileAggregates()
    {
        // Collected over all details first, so a band can name a group of any level as its scope,
        // even one defined further down.
        QHash<QString, std::pair<const GroupDef*, const DetailDef*>> groups;
        std::function<void(const DetailDef&)> collect = [&](const DetailDef& d) {
            for (const GroupDef& g : d.groups)
                groups.insert(g.name.toUpper(), {&g, &d});
            for (const DetailDef& s : d.details)
                collect(s);
        };
        for (const DetailDef& d : m_report.details)
            collect(d);

        auto addSlots = [&](const Expression& x, SourcePos pos, const BandDef& band, const DetailDef* detail,
                            const GroupDef* group) {
            x.forEachNode([&](const ExprNode& n) {
                if (n.kind != ExprNode::Kind::Aggregate)
                    return;
                Slot s;
                s.node = &n;
                s.kind = n.name;
                const QString scope = n.scope.trimmed().toLower();
                const DetailDef* ownerDetail = detail;
                // Without a named scope the band decides: group bands sum over their group, detail
                // bands over the detail, page header and footer over the page, the others over the
                // whole report.
                if (scope.isEmpty()) {
                    switch (band.kind) {
                    case BandDef::Kind::GroupHeader:
                    case BandDef::Kind::GroupFooter:
                        s.scope = Slot::Scope::Group;
                        s.owner = group;
                        break;
                    case BandDef::Kind::DetailHeader:
                    case BandDef::Kind::Detail:
                    case BandDef::Kind::DetailFooter:
                        s.scope = Slot::Scope::Detail;
                        s.owner = detail;
                        break;
                    case BandDef::Kind::PageHeader:
                    case BandDef::Kind::PageFooter:
                        s.scope = Slot::Scope::Page;
                        break;
                    default:
                        s.scope = Slot::Scope::Report;
                        break;
                    }
                } else if (scope == QLatin1String("page")) {
                    s.scope = Slot::Scope::Page;
                } else if (scope == QLatin1String("report")) {
                    s.scope = Slot::Scope::Report;
                } else if (scope == QLatin1String("detail")) {
                    if (!detail)
                        failAt(QStringLiteral("Bereich 'detail' gibt es nur in Bändern eines <detail>"), pos);
                    s.scope = Slot::Scope::Detail;
                    s.owner = detail;
                } else {
                    auto g = groups.constFind(n.scope.trimmed().toUpper());
                    if (g == groups.constEnd())
                        failAt(QStringLiteral("Unbekannte Gruppe \"%1\" als Bereich einer Summe").arg(n.scope), pos);
                    s.scope = Slot::Scope::Group;
                    s.owner = g->first;
                    // A named group brings its own detail along, so unqualified fields are summed
                    // over the rows of that detail and not of the one the band belongs to.
                    ownerDetail = g->second;
                }
                // the rows it runs over: the view its fields name, else the detail around it
                QString view;
                for (const auto& a : n.args)
                    if (view.isEmpty()) {
                        // Takes the first field with a view name, depth first. Sum(POS.AMOUNT) in
                        // the footer of an order group thus adds up the POS rows, while the slot
                        // is still reset with the order group.
                        std::function<void(const ExprNode&)> find = [&](const ExprNode& m) {
                            if (view.isEmpty() && m.kind == ExprNode::Kind::Field && !m.view.isEmpty())
                                view = m.view;
                            for (const auto& c : m.args)
                                find(*c);
                        };
                        find(*a);
                    }
                if (view.isEmpty() && ownerDetail)
                    view = ownerDetail->dataView;
                // Bands outside a detail, such as the page footer or the summary, fall back to the
                // first top-level detail.
                if (view.isEmpty() && !m_report.details.empty())
                    view = m_report.details.front().dataView;
                if (view.isEmpty())
                    failAt(QStringLiteral("Eine Summe braucht einen <detail>, über dessen Zeilen sie läuft"), pos);
                s.sourceView = view;
                m_slotOf.insert(&n, int(m_slots.size()));
                m_slots.push_back(s);
            });
        };
        auto band = [&](const std::optional<BandDef>& b, const DetailDef* detail, const GroupDef* group) {
            if (!b)
                return;
            if (!b->visible.isEmpty())
                addSlots(b->visible, b->pos, *b, detail, group);
            for (const ElementDef& e : b->elements)
                forEachExpression(e, [&](const Expression& x) { addSlots(x, e.pos, *b, detail, group); });
        };
        std::function<void(const DetailDef&)> detail = [&](const DetailDef& d) {
            for (const GroupDef& g : d.groups) {
                band(g.header, &d, &g);
                band(g.footer, &d, &g);
            }
            band(d.header, &d, nullptr);
            band(d.band, &d, nullptr);
            band(d.footer, &d, nullptr);
            for (const DetailDef& s : d.details)
                detail(s);
        };
        band(m_report.pageHeader, nullptr, nullptr);
        band(m_report.pageFooter, nullptr, nullptr);
        band(m_report.titleBand, nullptr, nullptr);
        band(m_report.summary, nullptr, nullptr);
        // The optional holds a copy of the band, but its expressions share their nodes with the
        // original, so the node addresses in m_slotOf also fit when the overlay is built from the
        // report.
        for (const BandDef& o : m_report.overlays)
            band(std::optional<BandDef>(o), nullptr, nullptr);
        for (const DetailDef& d : m_report.details)
            detail(d);
    }

    // Clears the slots of one scope and owner. Report slots are not reset during a pass and run
    // from its start to its end.
    void resetSlots(Slot::Scope scope, const void* owner)
    {
        for (Slot& s : m_slots)
            if (s.scope == scope && s.owner == owner)
                s.reset();
    }

    // Adds the current row to the slots that run over the given view. It must be called once per
    // row, while the frame still stands on that row, because the arguments are evaluated against
    // the frames.
    void accumulate(const QString& view)
    {
        for (Slot& s : m_slots) {
            if (s.sourceView != view)
                continue;
            // An aggregate without an argument counts rows; with one, null values are skipped, so
            // Count(FIELD) can be smaller than Count().
            if (s.node->args.empty()) {
                ++s.count;
                continue;
            }
            const QVariant v = evaluateNode(*s.node->args[0], *this);
            if (v.isNull())
                continue;
            const double d = value::toNumber(v);
            // The first value sets both limits. Starting from the 0 of reset() would give a
            // minimum of 0 for the values 5 and 8.
            if (s.count == 0) {
                s.min = s.max = d;
            } else {
                s.min = std::min(s.min, d);
                s.max = std::max(s.max, d);
            }
            s.sum += d;
            ++s.count;
        }
    }

    // --- pages ------------------------------------------------------------

    bool selected(PageSelector sel, bool first, bool last) const
    {
        switch (sel) {
        case PageSelector::All: return true;
        case PageSelector::First: return first;
        case PageSelector::NotFirst: return !first;
        case PageSelector::Last: return last;
        case PageSelector::NotLast: return !last;
        }
        return true;
    }

    // Begins a page at the top margin with the page header and the open repeated headers. The page
    // and its segment are recorded and the page sums cleared before the header is built, as its
    // expressions may use them. Whether the page will be the last is not known yet, so the header
    // is selected as if it weren't.
    void startPage()
    {
        m_doc.pages.emplace_back();
        m_segmentOfPage.push_back(m_segment);
        m_y = m_report.page.top;
        m_pageHasBody = false;
        resetSlots(Slot::Scope::Page, nullptr);
        if (m_report.pageHeader && selected(m_report.pageHeader->pages, pageNumber() == 1, false))
            placeFixed(*m_report.pageHeader);
        for (const BandDef* b : m_repeaters)
            placeFixed(*b);
    }

    // Adds the footer and the overlays to the current page. Their expressions see the frames as
    // they are now, so the caller must have the frame on the row the finished page should show.
    void finishPage(bool lastOfSegment)
    {
        const bool first = pageNumber() == 1;
        if (m_report.pageFooter && selected(m_report.pageFooter->pages, first, lastOfSegment)) {
            const BandDef& f = *m_report.pageFooter;
            if (bandVisible(f)) {
                BuiltBand bb = build(f);
                // Placed by the defined height, so the footer starts at the same position on each
                // page even if an element in it grows.
                add(bb, m_report.page.left, m_report.page.height - m_report.page.bottom - f.height);
            }
        }
        std::vector<PageItem> under;
        for (const BandDef& o : m_report.overlays) {
            if (!selected(o.pages, first, lastOfSegment) || !bandVisible(o))
                continue;
            BuiltBand bb = build(o);
            ++m_bandInstance;
            for (PageItem& it : bb.items) {
                // Overlay items are not moved by the margins: their coordinates count from the
                // corner of the sheet.
                it.bandInstance = m_bandInstance;
                under.push_back(std::move(it));
            }
        }
        auto& items = m_doc.pages.back().items;
        // Inserted in front of the other items, so the overlays come first in the page's item
        // order.
        items.insert(items.begin(), std::make_move_iterator(under.begin()), std::make_move_iterator(under.end()));
    }

    void newPage()
    {
        finishPage(false);
        startPage();
    }

    // the current page holds only its header: it becomes the first page of
    // a new numbering and is laid out again
    void restartNumberingHere()
    {
        // Both lists shrink together, otherwise segmentCounts() would count the discarded page.
        // The segment and its start are set before startPage() because the header may print the
        // page number.
        m_doc.pages.pop_back();
        m_segmentOfPage.pop_back();
        ++m_segment;
        m_segmentStart = int(m_doc.pages.size());
        startPage();
    }

    bool bandVisible(const BandDef& b)
    {
        return b.visible.isEmpty() || value::toBool(eval(b.visible, b.pos, QStringLiteral("visible")));
    }

    // page header and repeated headers: at the cursor, no page break
    void placeFixed(const BandDef& b)
    {
        if (!bandVisible(b))
            return;
        BuiltBand bb = build(b);
        add(bb, m_report.page.left, m_y);
        m_y += bb.height;
    }

    // Places a band at the cursor and breaks the page first if it doesn't fit. keepWithNext asks
    // for extra room below: a header of 8 with a following band of 5 needs 13, so the header isn't
    // left alone at the foot of a page.
    void place(const BandDef& b, bool body, double keepWithNext = 0)
    {
        if (!bandVisible(b))
            return;
        // Only a page with content is broken; otherwise the band would leave an empty page before
        // it.
        if (b.newPage && m_pageHasBody)
            newPage();
        BuiltBand bb = build(b);
        // The small tolerance absorbs rounding in the summed heights, so a band that fills the
        // page exactly still fits. On a page without body a break would gain no room, so the band
        // stays there.
        if (m_y + bb.height + keepWithNext > m_bottom + 1e-6 && m_pageHasBody) {
            newPage();
            bb = build(b);  // page number and page sums of the new page
        }
        // Still too tall on a page of its own: the band is placed all the same, and the warning
        // appears once per band and pass.
        if (m_y + bb.height > m_bottom + 1e-6 && !m_warnedTall.contains(b.id)) {
            m_warnedTall.insert(b.id);
            m_doc.warnings << QStringLiteral("%1, Zeile %2: das Band ist höher als der Platz auf der Seite und wird abgeschnitten")
                                  .arg(QFileInfo(m_in.project->fileName).fileName())
                                  .arg(b.pos.line);
        }
        add(bb, m_report.page.left, m_y);
        m_y += bb.height;
        if (body)
            m_pageHasBody = true;
    }

    void add(BuiltBand& bb, double x, double y)
    {
        // Each placement gets its own number, even of the same band, and pageFlow relies on it to
        // tell the printed rows apart.
        ++m_bandInstance;
        auto& items = m_doc.pages.back().items;
        for (PageItem& it : bb.items) {
            it.rect.translate(x, y);
            it.bandInstance = m_bandInstance;
            items.push_back(std::move(it));
        }
    }

    // --- details and groups -------------------------------------------------

    void runDetail(const DetailDef& d)
    {
        const DataViewDef* def = m_in.project->findDataView(m_report, d.dataView);
        if (!def)
            failAt(QStringLiteral("Unbekannte Datenansicht \"%1\"").arg(d.dataView), d.pos);
        // The view is loaded anew for each parent row, as its parameters may come from that row.
        // An empty table prints nothing, neither header nor footer.
        const auto table = load(*def, true);
        if (table->rows.empty())
            return;
        resetSlots(Slot::Scope::Detail, &d);
        m_frames.push_back(Frame{d.dataView, table, 0, &d});
        const size_t frameIndex = m_frames.size() - 1;
        // Fetched by index each time: nested details push onto m_frames, which may move the vector
        // and would leave a reference dangling.
        auto frame = [&]() -> Frame& { return m_frames[frameIndex]; };
        const size_t repeatBase = m_repeaters.size();
        if (d.header) {
            // The header joins the repeaters only after it has been placed; otherwise a page break
            // during its own placement would print it twice.
            place(*d.header, true, d.band ? d.band->height : 0);
            if (d.header->repeat)
                m_repeaters.push_back(&*d.header);
        }
        const size_t groupCount = d.groups.size();
        std::vector<QString> previous(groupCount);
        std::vector<bool> repeating(groupCount, false);
        const int rows = int(table->rows.size());
        for (int i = 0; i < rows; ++i) {
            frame().row = i;
            std::vector<QString> keys(groupCount);
            // Keys are compared as texts, so two values with the same default text belong to the
            // same group.
            for (size_t k = 0; k < groupCount; ++k)
                keys[k] = value::toText(eval(d.groups[k].key, d.groups[k].pos, QStringLiteral("Gruppe \"%1\"").arg(d.groups[k].name)));
            size_t level = 0;
            if (i > 0) {
                // The outermost group whose key changed takes all inner groups with it. From the
                // keys (A, 1) to (B, 1) the level is 0, and the second group also closes and
                // reopens although its key is equal.
                level = groupCount;
                for (size_t k = 0; k < groupCount; ++k)
                    if (keys[k] != previous[k]) {
                        level = k;
                        break;
                    }
                if (level < groupCount) {
                    frame().row = i - 1;
                    // From the inside out, on the previous row, so that the footers show the
                    // values and sums of the group that ends.
                    for (size_t k = groupCount; k-- > level;)
                        closeGroup(d.groups[k], repeating[k]);
                    frame().row = i;
                }
            }
            // a new document or group on a new page; the finished page
            // still shows the previous row (its footer names that document)
            bool brk = i > 0 && d.newPage;
            bool renumber = brk && d.resetPageNumber;
            bool renumberHere = i == 0 && d.resetPageNumber;
            for (size_t k = level; k < groupCount; ++k) {
                const GroupDef& g = d.groups[k];
                // The outermost cause of the break decides about the numbering: a detail with
                // newPage comes before its groups, and a group before those inside it.
                if (i > 0 && g.newPage && !brk) {
                    brk = true;
                    renumber = g.resetPageNumber;
                }
                renumberHere = renumberHere || (i == 0 && g.resetPageNumber);
            }
            if (brk && m_pageHasBody) {
                frame().row = i - 1;
                // The page counts as the last of its numbering only if the next one starts anew;
                // this is what footers and overlays for the last page go by.
                finishPage(renumber);
                frame().row = i;
                if (renumber) {
                    // Must follow finishPage(), which still needs the old numbering, and precede
                    // startPage(), which records the segment for the new page.
                    ++m_segment;
                    m_segmentStart = int(m_doc.pages.size());
                }
                startPage();
            } else if (brk && renumber) {
                restartNumberingHere();
            } else if (renumberHere && !m_pageHasBody) {
                // Reached by the first row only if nothing stands on the page yet. After a printed
                // title band the detail goes on with the numbering of the title's page.
                restartNumberingHere();
            }
            for (size_t k = level; k < groupCount; ++k) {
                const GroupDef& g = d.groups[k];
                // Cleared before the header is placed, so a group header doesn't show sums of the
                // group before.
                resetSlots(Slot::Scope::Group, &g);
                repeating[k] = false;
                if (g.header) {
                    place(*g.header, true, d.band ? d.band->height : 0);
                    if (g.header->repeat) {
                        m_repeaters.push_back(&*g.header);
                        repeating[k] = true;
                    }
                }
            }
            if (d.band)
                place(*d.band, true);
            // Added after the band is placed. If the band moves to a new page, the footer of the
            // old page doesn't include this row, and the page sums cleared there then take it in.
            // A sum printed in the band itself covers the rows before it.
            accumulate(d.dataView);
            for (const DetailDef& sub : d.details)
                runDetail(sub);
            previous = keys;
        }
        frame().row = rows - 1;
        // The last row has no successor to trigger the change of group, so all open groups are
        // closed here, innermost first.
        for (size_t k = groupCount; k-- > 0;)
            closeGroup(d.groups[k], repeating[k]);
        // Ends the repeating of the detail's header before the footer is placed, so a page started
        // by the footer doesn't carry column headings without rows.
        m_repeaters.resize(repeatBase);
        if (d.footer)
            place(*d.footer, true);
        // Keeps the last row readable after the frame is gone, for instance for the summary or a
        // later page footer.
        m_lastRows.insert(d.dataView, {table, rows - 1});
        m_frames.pop_back();
    }

    void closeGroup(const GroupDef& g, bool repeating)
    {
        // The repeaters form a stack and groups close from the inside out, so the last entry is
        // this group's header. It goes before the footer is placed, which might start a new page.
        if (repeating && !m_repeaters.empty())
            m_repeaters.pop_back();
        if (g.footer)
            place(*g.footer, true);
    }

    // --- elements -------------------------------------------------------------

    double length(const Length& l, SourcePos pos, const char* what)
    {
        if (l.expr.isEmpty())
            return l.value;
        return value::toNumber(eval(l.expr, pos, QString::fromLatin1(what)));
    }

    QImage image(const QString& rawPath, SourcePos pos)
    {
        const QString path = resolvePath(m_in.baseDir, rawPath);
        if (path.isEmpty())
            return QImage();
        auto it = m_cache.images.constFind(path);
        if (it != m_cache.images.constEnd())
            return it.value();
        QImageReader reader(path);
        // Applies the orientation stored in the file, so photos taken upright don't appear lying.
        reader.setAutoTransform(true);
        QImage img = reader.read();
        if (img.isNull() && !m_warnedImages.contains(path)) {
            m_warnedImages.insert(path);
            m_doc.warnings << QStringLiteral("%1, Zeile %2: Bild \"%3\" kann nicht gelesen werden: %4")
                                  .arg(QFileInfo(m_in.project->fileName).fileName())
                                  .arg(pos.line)
                                  .arg(path, reader.errorString());
        }
        m_cache.images.insert(path, img);
        return img;
    }

    // Evaluates a band for the current row and page without placing it. It changes no totals and
    // no cursor, which lets place() discard the result and build the band again after a page
    // break.
    BuiltBand build(const BandDef& b)
    {
        BuiltBand out;
        out.height = b.height;
        for (const ElementDef& e : b.elements) {
            // Checked before anything else of the element, so the expressions of a hidden element
            // are not evaluated and can't fail.
            if (!e.visible.isEmpty() && !value::toBool(eval(e.visible, e.pos, QStringLiteral("visible"))))
                continue;
            PageItem it;
            it.name = e.name;
            it.band = b.id;
            it.font = e.font;
            it.color = e.color;
            it.background = e.background;
            it.align = e.align;
            it.valign = e.valign;
            // A growing element is measured with line wrapping, so it must be drawn with wrapping
            // too.
            it.wrap = e.wrap || e.grow;
            it.border = e.border;
            it.padding = e.padding;
            it.pen = e.pen;
            it.fill = e.fill;
            it.scale = e.scale;
            const double x = length(e.x, e.pos, "x");
            const double y = length(e.y, e.pos, "y");
            const double w = length(e.width, e.pos, "width");
            double h = length(e.height, e.pos, "height");
            switch (e.kind) {
            case ElementDef::Kind::Text:
                it.kind = PageItem::Kind::Text;
                it.text = at(e.pos, QString(), [&] { return e.text.evaluate(*this); });
                break;
            case ElementDef::Kind::Field:
                it.kind = PageItem::Kind::Text;
                it.text = at(e.pos, QString(), [&] { return value::format(e.expr.evaluate(*this), e.format); });
                break;
            case ElementDef::Kind::RichText:
                it.kind = PageItem::Kind::RichText;
                it.text = richTextToHtml(value::toText(eval(e.expr, e.pos)));
                break;
            case ElementDef::Kind::Line:
                it.kind = PageItem::Kind::Line;
                break;
            case ElementDef::Kind::Box:
                it.kind = PageItem::Kind::Box;
                break;
            case ElementDef::Kind::Image: {
                it.kind = PageItem::Kind::Image;
                if (!e.file.isEmpty()) {
                    it.image = image(e.file, e.pos);
                } else {
                    const QVariant v = eval(e.expr, e.pos);
                    if (v.typeId() == QMetaType::QByteArray)
                        it.image = QImage::fromData(v.toByteArray());
                    else
                        it.image = image(value::toText(v), e.pos);
                }
                // The continue goes on with the next element of the band: without a picture no
                // item is made. An empty barcode below is handled the same way.
                if (it.image.isNull())
                    continue;
                break;
            }
            case ElementDef::Kind::Barcode: {
                it.kind = PageItem::Kind::Barcode;
                const QString data = value::toText(eval(e.expr, e.pos));
                if (data.isEmpty())
                    continue;
                // The data comes last because it may itself contain the separator.
                const QString key = e.symbology.toUpper() + QLatin1Char('|') + QString::number(int(e.humanReadable))
                                    + QLatin1Char('|') + data;
                auto shape = m_cache.barcodes.value(key);
                if (!shape) {
                    shape = at(e.pos, QString(), [&] { return encodeBarcode(e.symbology, data, e.humanReadable); });
                    m_cache.barcodes.insert(key, shape);
                }
                it.barcode = shape;
                break;
            }
            }
            // The element takes the larger of its defined and its needed height. With width 50 and
            // padding 1 the text gets 48; if it needs 14 there, the height is 16, and at y = 2 the
            // band becomes at least 18 high. Elements below it keep their positions.
            if (e.grow && !it.text.isEmpty() && (it.kind == PageItem::Kind::Text || it.kind == PageItem::Kind::RichText)) {
                const double inner = std::max(1.0, w - 2 * e.padding);
                const double needed = (it.kind == PageItem::Kind::Text ? measureTextHeight(e.font, true, inner, it.text)
                                                                       : measureRichTextHeight(e.font, inner, it.text))
                                      + 2 * e.padding;
                h = std::max(h, needed);
                out.height = std::max(out.height, y + h);
            }
            it.rect = QRectF(x, y, w, h);
            out.items.push_back(std::move(it));
        }
        return out;
    }

    const LayoutInput& m_in;
    const ReportDef& m_report;
    DataCache& m_cache;
    std::vector<int> m_prevCounts;
    Document m_doc;

    std::vector<Frame> m_frames;
    // By view name: the table and the index of its last row, replaced each time a detail over that
    // view has run through.
    QHash<QString, std::pair<std::shared_ptr<const DataTable>, int>> m_lastRows;
    QHash<QString, std::shared_ptr<const DataTable>> m_lookups;

    std::vector<Slot> m_slots;
    QHash<const ExprNode*, int> m_slotOf;

    // Headers that startPage() prints again, outermost first.
    std::vector<const BandDef*> m_repeaters;
    std::vector<int> m_segmentOfPage;
    int m_segment = 0;
    int m_segmentStart = 0;
    double m_y = 0;
    double m_bottom = 0;
    // Whether a band was placed by place() on this page. Page breaks depend on it, and header
    // bands don't count.
    bool m_pageHasBody = false;
    bool m_pageCountUsed = false;
    int m_bandInstance = 0;
    QSet<int> m_warnedTall;
    QSet<QString> m_warnedImages;
};

} // namespace

Document layoutReport(const LayoutInput& input)
{
    if (!input.project || !input.report)
        throw ReportError(QStringLiteral("Kein Report ausgewählt"));
    // Lives across all passes, so the data is read once and each pass lays out the same rows.
    DataCache cache;
    std::vector<int> counts;
    Document doc;
    // "page x of y" needs the number of pages: lay out again with the counts
    // of the previous pass until they stay the same
    for (int pass = 0; pass < 4; ++pass) {
        Layouter l(input, cache, counts);
        doc = l.run();
        const std::vector<int> now = l.segmentCounts();
        if (!l.pageCountUsed() || now == counts)
            break;
        counts = now;
    }
    if (cache.reading) {
        try {
            cache.reading->commit();
        } catch (const mv::db::Error&) {
            // the reads are done: the document stands (leaving the scope
            // ends the transaction)
        }
    }
    return doc;
}

} // namespace mv::report
