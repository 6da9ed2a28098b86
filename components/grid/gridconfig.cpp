/*
 * Turns a grid's state (heights, font, columns and their order) into a JSON text and back, and
 * keeps such texts in a database table. Saving runs from SaveConfig through WriteLayout to
 * SaveLayout; loading runs from LoadConfig or SetUserNumber through LoadLayout to ApplyLayout and
 * ApplyDocument. Both directions share Document, which WriteLayout refills and ApplyDocument and a
 * column's LoadFromConfig read. The table methods each open a short session of their own and do
 * nothing in the database when none is set. Changes to the grid run inside an update block that
 * also closes on an exception.
 */
#include "components/grid/gridconfig.h"

#include <QMdiSubWindow>
#include <QMetaMethod>
#include <optional>

#include "components/grid/dbgrid.h"
#include "components/json/jsonobject.h"
#include "components/json/wowjson.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/db/transactionscope.h"
#include "platform/vcl/components.h"
#include "platform/vcl/form.h"

namespace mv::comp {

namespace {

// Both lists are indexed by the value of TwowDBGridCalculate and must keep its order and its nine
// entries: wowCalculateAVG is 4, is written as AVG, and AVG is found again at index 4.
const char* const kCalcNames[] = {"None", "SUM", "MIN", "MAX", "AVG", "VAR", "CNT", "OWN", "ID"};
const char* const kCalcRead[] = {"NONE", "SUM", "MIN", "MAX", "AVG", "VAR", "CNT", "OWN", "ID"};

// One statement on a transaction of its own, on a connection that is opened
// for it when it was closed: its work is kept with done(), and rolled back
// when the session goes without it.
class ConfigSession {
public:
    // The database must not be null, so callers test m_database first. The open state is noted
    // before anything else, because the destructor closes only a connection that was closed here.
    explicit ConfigSession(mv::db::Database* db) : m_db(db), m_wasOpen(db->connected())
    {
        if (!m_wasOpen)
            m_db->open();
        m_tr.setDefaultDatabase(m_db);
        // With nowait a write that meets a row locked by another transaction fails at once instead
        // of blocking the window; rec_version lets reads take the last committed version of a row
        // that is being changed.
        m_tr.setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        m_scope.emplace(&m_tr);
    }
    ~ConfigSession()
    {
        // The scope has to end before the connection closes, since it may still have a rollback to
        // run.
        m_scope.reset();
        if (!m_wasOpen)
            m_db->close();
    }
    std::unique_ptr<mv::db::Query> query(const QStringList& lines)
    {
        // The query refers to this session's transaction, so it must not outlive the session.
        // Callers declare the session first and the query after it, which destroys them in the
        // right order.
        auto q = std::make_unique<mv::db::Query>(m_db, &m_tr);
        for (const QString& l : lines)
            q->addSql(l);
        return q;
    }
    void done() { m_scope->commit(); }

private:
    mv::db::Database* m_db;
    bool m_wasOpen;
    mv::db::Transaction m_tr;
    std::optional<mv::db::TransactionScope> m_scope;
};

// BeginUpdate … EndUpdate around a block that may raise: an error leaves
// the grid out of its update state all the same.
class UpdateGuard {
public:
    UpdateGuard(TwowCustomDBGrid& grid, bool takeOver) : m_grid(grid) { m_grid.BeginUpdate(takeOver); }
    // A destructor that lets an exception out while another one is unwinding ends the program,
    // hence the catch around EndUpdate.
    ~UpdateGuard()
    {
        if (m_open) {
            try {
                m_grid.EndUpdate();
            } catch (...) {
                // the error that is on its way counts, not this one
            }
        }
    }
    UpdateGuard(const UpdateGuard&) = delete;
    UpdateGuard& operator=(const UpdateGuard&) = delete;
    // the normal end, whose errors reach the caller
    void end()
    {
        // Cleared before the call: if EndUpdate raises, the destructor must not call it a second
        // time for the same BeginUpdate.
        m_open = false;
        m_grid.EndUpdate();
    }

private:
    TwowCustomDBGrid& m_grid;
    bool m_open = true;
};

} // namespace

// Document exists from the start and is empty, so a column may look itself up in it before a
// layout has been loaded.
TwowDBGridConfig::TwowDBGridConfig(TwowCustomDBGrid* grid)
    : Grid(grid), Document(std::make_unique<TJSONObject>())
{
}

// Defined here and not in the header, because the unique_ptr needs the complete TJSONObject to
// delete it and the header only declares that class.
TwowDBGridConfig::~TwowDBGridConfig() = default;

void TwowDBGridConfig::SetDatabase(mv::db::Database* db)
{
    // The database is not owned. The QPointer becomes null when the object is destroyed, so the
    // null tests in the table methods cover that case as well as a database that was never set.
    m_database = db;
}

QString TwowDBGridConfig::FormName() const
{
    // the form that owns the grid; without one, the outermost widget below
    // a window or MDI frame
    for (QWidget* w = Grid ? Grid->parentWidget() : nullptr; w; w = w->parentWidget())
        if (qobject_cast<mv::vcl::Form*>(w))
            return mv::vcl::componentClassName(w);
    QWidget* w = Grid;
    // Stops at the widget directly inside the MDI frame, not at the frame itself, so the class
    // name is that of the content. A grid without a parent yields its own class name, a null grid
    // an empty string.
    while (w && w->parentWidget() && !w->isWindow() && !qobject_cast<QMdiSubWindow*>(w->parentWidget()))
        w = w->parentWidget();
    return w ? mv::vcl::componentClassName(w) : QString();
}

QString TwowDBGridConfig::ParentName() const
{
    return Grid && Grid->parentWidget() ? Grid->parentWidget()->objectName() : QString();
}

void TwowDBGridConfig::SetUserNumber(int n)
{
    // Setting the same number again reloads nothing. As the number starts at 0, a first call with
    // 0 also ends here.
    if (n == m_userNumber)
        return;
    m_userNumber = n;
    if (!Enabled)
        return;
    // Names and layout are loaded inside one update block. An empty text, which means no stored
    // layout or no database, leaves the grid as it is.
    UpdateGuard update(*Grid, true);
    LoadNames();
    const QString text = LoadLayout(0);
    if (!text.isEmpty())
        ApplyLayout(text);
    update.end();
}

void TwowDBGridConfig::LoadNames()
{
    // Old names go first, so that slots the new user has no row for don't show the previous user's
    // names. Slot 0 is left out here and in the query; LoadLayout sets its name.
    for (int i = 1; i <= 9; ++i)
        Layouts[size_t(i)].Name.clear();
    if (!m_database)
        return;
    ConfigSession s(m_database);
    auto q = s.query({QStringLiteral("select cg.*"), QStringLiteral("  from configuration cg"),
                      QStringLiteral(" where cg.userdaten_nummer = :id"), QStringLiteral("   and cg.form = :form"),
                      QStringLiteral("   and cg.komponente = :grid"), QStringLiteral("   and cg.kind = 1"),
                      QStringLiteral("   and cg.subkind > 0"), QStringLiteral(" order by cg.subkind")});
    q->paramByName(QStringLiteral("id")).setValue(m_userNumber);
    q->paramByName(QStringLiteral("form")).setValue(FormName());
    q->paramByName(QStringLiteral("grid")).setValue(Grid->objectName());
    q->open();
    for (q->first(); !q->eof(); q->next()) {
        const int nr = q->fieldByName(QStringLiteral("SUBKIND")).asInteger();
        // The range test protects the array of ten, since the query limits SUBKIND only from
        // below.
        if (nr >= 1 && nr <= 9)
            Layouts[size_t(nr)].Name = q->fieldByName(QStringLiteral("BEZEICHNUNG")).asString();
    }
    q->close();
    s.done();
}

QString TwowDBGridConfig::LoadLayout(int n)
{
    if (!m_database)
        return QString();
    QString text;
    ConfigSession s(m_database);
    // Run first for the user's own row under the form's class name, then, if there is none, for
    // the row of user 0 under the name of the grid's parent. A row that exists with an empty JSON
    // counts as found and stops the search.
    auto read = [&](bool fallback) {
        auto q = s.query({QStringLiteral("select cg.*"), QStringLiteral("  from configuration cg"),
                          fallback ? QStringLiteral(" where cg.userdaten_nummer = 0")
                                   : QStringLiteral(" where cg.userdaten_nummer = :id"),
                          QStringLiteral("   and cg.form = :form"), QStringLiteral("   and cg.komponente = :grid"),
                          QStringLiteral("   and cg.subkind = :nr")});
        // The fallback statement has the user number written into it and no :id parameter to set.
        if (!fallback)
            q->paramByName(QStringLiteral("id")).setValue(m_userNumber);
        q->paramByName(QStringLiteral("form")).setValue(fallback ? ParentName() : FormName());
        q->paramByName(QStringLiteral("grid")).setValue(Grid->objectName());
        q->paramByName(QStringLiteral("nr")).setValue(n);
        q->open();
        const bool found = !q->eof();
        if (found) {
            if (n >= 0 && n <= 9)
                Layouts[size_t(n)].Name = q->fieldByName(QStringLiteral("BEZEICHNUNG")).asString();
            text = q->fieldByName(QStringLiteral("JSON")).asString();
        }
        q->close();
        return found;
    };
    if (!read(false))
        read(true);
    s.done();
    // Set even when neither row was found; CurrentJSON is then empty. Without a database both keep
    // their old values, because the method has returned earlier.
    LayoutNumber = n;
    CurrentJSON = text;
    return text;
}

void TwowDBGridConfig::SaveLayout(int n, const QString& name, const QString& json)
{
    // Noted before the database test, so the current layout is known even when nothing can be
    // stored.
    CurrentJSON = json;
    LayoutNumber = n;
    if (!m_database)
        return;
    ConfigSession s(m_database);
    bool exists = false;
    {
        // Looks for the row first, in the same transaction as the write, to choose between INSERT
        // and UPDATE. The key is the user's own number and the form's class name, so a layout that
        // a user other than 0 got from the fallback is saved as that user's row and the shared one
        // stays unchanged.
        auto q = s.query({QStringLiteral("select cg.*"), QStringLiteral("  from configuration cg"),
                          QStringLiteral(" where cg.userdaten_nummer = :id"), QStringLiteral("   and cg.form = :form"),
                          QStringLiteral("   and cg.komponente = :grid"), QStringLiteral("   and cg.subkind = :nr")});
        q->paramByName(QStringLiteral("id")).setValue(m_userNumber);
        q->paramByName(QStringLiteral("form")).setValue(FormName());
        q->paramByName(QStringLiteral("grid")).setValue(Grid->objectName());
        q->paramByName(QStringLiteral("nr")).setValue(n);
        q->open();
        exists = !q->eof();
        q->close();
    }
    std::unique_ptr<mv::db::Query> q;
    if (!exists)
        q = s.query({QStringLiteral("INSERT INTO configuration "),
                     QStringLiteral("  (userdaten_nummer, form, komponente, kind, subkind, bezeichnung, json)"),
                     QStringLiteral(" VALUES "), QStringLiteral("  (:udnummer, :form, :grid, 1, :nr, :name, :config)")});
    else
        q = s.query({QStringLiteral("UPDATE configuration"), QStringLiteral("   SET bezeichnung=:name,"),
                     QStringLiteral("       json=:config"),
                     QStringLiteral(" WHERE userdaten_nummer=:udnummer AND form=:form AND komponente=:grid AND kind=1 "
                                    "AND subkind=:nr")});
    // Both statements use the same six parameter names, so one block serves either; a parameter
    // added to one must be added to the other.
    q->paramByName(QStringLiteral("udnummer")).setValue(m_userNumber);
    q->paramByName(QStringLiteral("form")).setValue(FormName());
    q->paramByName(QStringLiteral("grid")).setValue(Grid->objectName());
    q->paramByName(QStringLiteral("nr")).setValue(n);
    q->paramByName(QStringLiteral("name")).setValue(name);
    q->paramByName(QStringLiteral("config")).setValue(json);
    q->execSql();
    s.done();
}

void TwowDBGridConfig::Assign(const TwowDBGridConfig& source)
{
    SetUserNumber(source.m_userNumber);
    Enabled = source.Enabled;
    m_database = source.m_database;
}

// --- the layout document ---------------------------------------------------------------

QString TwowDBGridConfig::WriteLayout()
{
    // Emptied first, or objects of columns that no longer exist would be written again.
    Document->Clear();
    TJSONObject& d = *Document;
    const QString root = QStringLiteral("/");
    const QFont font = Grid->Font();
    d.SetValue(root, QStringLiteral("TitleHeight"), Grid->TitleHeight());
    d.SetValue(root, QStringLiteral("RowHeight"), Grid->RowHeight());
    d.SetValue(root, QStringLiteral("FontName"), font.family());
    d.SetValue(root, QStringLiteral("FontSize"), font.pointSize());
    // Four entries read back by position, with an empty text for a style that is off: bold and
    // underlined gives "Bold", "", "Underline", "".
    d.SetValue(root, QStringLiteral("FontType"),
               QVariantList{font.bold() ? QStringLiteral("Bold") : QString(),
                            font.italic() ? QStringLiteral("Italic") : QString(),
                            font.underline() ? QStringLiteral("Underline") : QString(),
                            font.strikeOut() ? QStringLiteral("Strikeout") : QString()});
    d.SetValue(root, QStringLiteral("FontColor"), int(Grid->FontColor));
    d.SetValue(root, QStringLiteral("FixedColumns"), Grid->FixedColumns());
    TwowDBGridColumns& cols = Grid->Columns();
    QVariantList names, order;
    for (int i = 0; i < cols.Count(); ++i)
        names << cols.Items(i)->Name();
    // DisplayOrder holds collection indexes. Names are stored instead, so that the order still
    // fits when columns are later added or moved in the collection; an index without a column is
    // skipped.
    for (int idx : cols.DisplayOrder)
        if (const TwowDBGridColumn* c = cols.Items(idx))
            order << c->Name();
    d.SetValue(root, QStringLiteral("ColumnNames"), names);
    d.SetValue(root, QStringLiteral("ColumnOrder"), order);
    for (int i = 0; i < cols.Count(); ++i) {
        const TwowDBGridColumn* c = cols.Items(i);
        // The underscore keeps column objects apart from the grid's own values: a column named
        // RowHeight becomes /_RowHeight beside the root value RowHeight. applyColumn and
        // LoadFromConfig build the same path.
        const QString path = QStringLiteral("/_") + c->Name();
        d.SetValue(path, QStringLiteral("Width"), c->Width());
        d.SetValue(path, QStringLiteral("Visible"), c->Visible());
        d.SetValue(path, QStringLiteral("Title"), c->Title());
        d.SetValue(path, QStringLiteral("GroupTitle"), c->GroupTitle());
        d.SetValue(path, QStringLiteral("FieldName"), c->FieldName());
        d.SetValue(path, QStringLiteral("FormatString"), c->FormatString());
        d.SetValue(path, QStringLiteral("MenuText"), c->MenuText);
        d.SetValue(path, QStringLiteral("SortID"), c->SortID);
        d.SetValue(path, QStringLiteral("Tag"), c->Tag);
        d.SetValue(path, QStringLiteral("TagString"), c->TagString);
        const QString gi = path + QStringLiteral("/GroupInfo");
        d.SetValue(gi, QStringLiteral("Calculate"),
                   QString::fromLatin1(kCalcNames[int(c->GroupInfo.Calculate)]));
        d.SetValue(gi, QStringLiteral("FormatString"), c->GroupInfo.FormatString);
        d.SetValue(gi, QStringLiteral("Groupable"), c->GroupInfo.Groupable());
        d.SetValue(gi, QStringLiteral("ShowSymbol"), c->GroupInfo.ShowSymbol);
    }
    return d.WriteToString(QString(), 0);
}

namespace {

// the column settings of one column object (step 3 of applying a layout)
void applyColumn(TJSONObject& d, TwowDBGridColumn& c, bool withGroupInfo)
{
    const QString path = QStringLiteral("/_") + c.Name();
    // A missing value does not keep the column's present one: without Width and Visible the column
    // ends up with width 0 and hidden, and missing texts become empty.
    c.SetWidth(d.GetValue(path, QStringLiteral("Width"), 0).toInt());
    c.SetVisible(d.GetValue(path, QStringLiteral("Visible"), false).toBool());
    c.SetTitle(d.GetValue(path, QStringLiteral("Title"), QString()).toString());
    c.SetGroupTitle(d.GetValue(path, QStringLiteral("GroupTitle"), QString()).toString());
    const QString fieldName = d.GetValue(path, QStringLiteral("FieldName"), QString()).toString();
    c.SetFormatString(d.GetValue(path, QStringLiteral("FormatString"), QString()).toString());
    c.MenuText = d.GetValue(path, QStringLiteral("MenuText"), QString()).toString();
    // a column object without SortID keeps the column's SortID
    if (d.ValueExists(path, QStringLiteral("SortID")))
        c.SortID = d.GetValue(path, QStringLiteral("SortID"), c.SortID).toInt();
    c.Tag = d.GetValue(path, QStringLiteral("Tag"), 0).toInt();
    c.TagString = d.GetValue(path, QStringLiteral("TagString"), QString()).toString();
    // Skipped for LoadFromConfig, and for a column object without GroupInfo; the column's group
    // settings then stay as they are.
    if (withGroupInfo && d.ValueExists(path, QStringLiteral("GroupInfo"))) {
        const QString gi = path + QStringLiteral("/GroupInfo");
        const QString calc = d.GetValue(gi, QStringLiteral("Calculate"), QString()).toString();
        for (int k = 0; k < 9; ++k)
            if (calc == QLatin1String(kCalcRead[k]))
                c.GroupInfo.Calculate = TwowDBGridCalculate(k);
        c.GroupInfo.FormatString = d.GetValue(gi, QStringLiteral("FormatString"), QString()).toString();
        c.GroupInfo.SetGroupable(d.GetValue(gi, QStringLiteral("Groupable"), false).toBool());
        c.GroupInfo.ShowSymbol = d.GetValue(gi, QStringLiteral("ShowSymbol"), false).toBool();
    }
    // last: a changed field name may rename the column
    c.SetFieldName(fieldName);
}

QStringList textList(const QVariant& v)
{
    QStringList out;
    for (const QVariant& x : v.toList())
        out << x.toString();
    return out;
}

} // namespace

bool TwowDBGridColumn::LoadFromConfig()
{
    TwowCustomDBGrid* grid = Grid();
    if (!grid)
        return false;
    TJSONObject& d = *grid->Configuration().Document;
    // Width serves as the test for the column object, since WriteLayout stores it for each column.
    // Without it the method returns before applyColumn could overwrite the column with defaults.
    if (!d.ValueExists(QStringLiteral("/_") + m_name, QStringLiteral("Width")))
        return false;
    applyColumn(d, *this, false);
    return true;
}

void TwowDBGridConfig::ApplyLayout(const QString& text)
{
    // an unreadable layout (the reader has shown its notice) leaves the
    // grid as it is: the window opens with its designed columns
    if (LoadJSONText(*Document, text))
        ApplyDocument();
}

void TwowDBGridConfig::ApplyDocument()
{
    TJSONObject& d = *Document;
    TwowDBGridColumns& cols = Grid->Columns();
    const QString root = QStringLiteral("/");
    UpdateGuard update(*Grid, false);
    // Each column counts as unknown until ColumnNames proves otherwise. The flags steer the
    // ordering below, so they must be reset before the names are read.
    for (int i = 0; i < cols.Count(); ++i)
        cols.Items(i)->NotInLayout = true;
    // Values missing from the document are replaced by the fixed defaults given here, not by the
    // grid's present settings.
    Grid->SetTitleHeight(d.GetValue(root, QStringLiteral("TitleHeight"), 0).toInt());
    Grid->SetRowHeight(d.GetValue(root, QStringLiteral("RowHeight"), 23).toInt());
    Grid->SetFixedColumns(d.GetValue(root, QStringLiteral("FixedColumns"), 0).toInt());
    QFont font = Grid->Font();
    // Font and colour are copied before the change, because OnFontChanged is to run only when one
    // of them really differs.
    const QFont before = font;
    const TColor colorBefore = Grid->FontColor;
    font.setFamily(d.GetValue(root, QStringLiteral("FontName"), QStringLiteral("Arial")).toString());
    font.setPointSize(d.GetValue(root, QStringLiteral("FontSize"), 10).toInt());
    const QStringList type = textList(d.GetValue(root, QStringLiteral("FontType"), QVariantList()));
    // Only the position counts, and whether the text there is empty; styles beyond the end of a
    // shorter list are off.
    font.setBold(type.size() > 0 && !type[0].isEmpty());
    font.setItalic(type.size() > 1 && !type[1].isEmpty());
    font.setUnderline(type.size() > 2 && !type[2].isEmpty());
    font.setStrikeOut(type.size() > 3 && !type[3].isEmpty());
    Grid->FontColor = d.GetValue(root, QStringLiteral("FontColor"), 0).toInt();
    const bool fontChanged = font != before || Grid->FontColor != colorBefore;
    Grid->SetFont(font);

    for (const QString& name : textList(d.GetValue(root, QStringLiteral("ColumnNames"), QVariantList()))) {
        TwowDBGridColumn* c = cols.ColumnByName(name);
        // A column that the layout names but the grid no longer has is passed over. Columns the
        // layout doesn't name keep their own settings and stay marked NotInLayout.
        if (!c)
            continue;
        applyColumn(d, *c, true);
        c->NotInLayout = false;
    }
    std::vector<int> order;
    int i = 0;
    // Visible columns unknown to the layout that stand at the very start of the collection have no
    // known column before them to follow, so they open the display order. The first known or
    // hidden column ends this run.
    for (; i < cols.Count(); ++i) {
        const TwowDBGridColumn* c = cols.Items(i);
        if (!c->NotInLayout || !c->Visible())
            break;
        order.push_back(i);
    }
    for (const QString& name : textList(d.GetValue(root, QStringLiteral("ColumnOrder"), QVariantList()))) {
        const int idx = cols.IndexOfName(name);
        if (idx < 0 || std::find(order.begin(), order.end(), idx) != order.end())
            continue;
        order.push_back(idx);
        // Unknown columns follow the known one they stand behind in the collection. With columns
        // A, B, C, D, a layout that knows only A and C, and the order C, A: C adds 2 and then 3
        // for D, A adds 0 and then 1 for B, which shows C, D, A, B.
        for (int j = idx + 1; j < cols.Count() && cols.Items(j)->NotInLayout; ++j)
            if (std::find(order.begin(), order.end(), j) == order.end())
                order.push_back(j);
    }
    cols.DisplayOrder = order;
    update.end();
    // Raised after this method's own update block has ended; LoadConfig and SetUserNumber still
    // hold theirs while the handler runs.
    if (fontChanged && Grid->OnFontChanged)
        Grid->OnFontChanged(*Grid);
}

void TwowDBGridConfig::SaveConfig(int n, const QString& name)
{
    const QString text = WriteLayout();
    if (n >= 0 && n <= 9)
        Layouts[size_t(n)] = {name, text};
    // A handler takes the place of the table. With neither a handler nor Enabled, the copy in
    // Layouts is all that is kept, and LoadConfig reads it from there.
    if (Grid->OnSaveConfig)
        Grid->OnSaveConfig(*Grid, n, name, text);
    else if (Enabled)
        SaveLayout(n, name, text);
}

void TwowDBGridConfig::LoadConfig(int n)
{
    UpdateGuard update(*Grid, false);
    QString name, config;
    // Sources are tried in the same order as in SaveConfig: handler, table, then memory. Only the
    // first that applies is asked, so an empty answer from it leaves the grid unchanged.
    if (Grid->OnLoadConfig) {
        Grid->OnLoadConfig(*Grid, n, name, config);
    } else if (Enabled) {
        config = LoadLayout(n);
    } else if (n >= 0 && n <= 9) {
        name = Layouts[size_t(n)].Name;
        config = Layouts[size_t(n)].JSON;
    }
    if (!config.isEmpty())
        ApplyLayout(config);
    update.end();
}

} // namespace mv::comp
