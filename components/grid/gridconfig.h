#pragma once
// Layout storage of the data grid: up to ten column layouts per user, form
// and grid, as JSON documents in table configuration (kind 1), and the
// writing of a grid's state into a layout document and back.
#include <QPointer>
#include <QString>
#include <array>
#include <memory>

#include "platform/db/database.h"

namespace mv::comp {

class TJSONObject;
class TwowCustomDBGrid;

class TwowDBGridConfig {
public:
    explicit TwowDBGridConfig(TwowCustomDBGrid* grid);
    ~TwowDBGridConfig();

    bool Enabled = false;
    mv::db::Database* Database() const { return m_database; }
    void SetDatabase(mv::db::Database* db);

    TwowCustomDBGrid* Grid;
    int UserNumber() const { return m_userNumber; }
    int LayoutNumber = 0;
    std::unique_ptr<TJSONObject> Document;
    QString CurrentJSON;
    struct Layout {
        QString Name;
        QString JSON;
    };
    std::array<Layout, 10> Layouts;

    // stores the user; then (enabled) loads the layout names and layout 0
    void SetUserNumber(int n);
    void LoadNames();
    QString LoadLayout(int n);
    void SaveLayout(int n, const QString& name, const QString& json);
    void Assign(const TwowDBGridConfig& source);

    // the form class name and the parent control name the rows are stored under
    QString FormName() const;
    QString ParentName() const;

    // grid side
    QString WriteLayout();
    void ApplyLayout(const QString& text);
    // applies the document already held (used by ApplyLayout and the JSON state)
    void ApplyDocument();
    void SaveConfig(int n, const QString& name);
    void LoadConfig(int n);

private:
    QPointer<mv::db::Database> m_database;
    int m_userNumber = 0;
};

} // namespace mv::comp
