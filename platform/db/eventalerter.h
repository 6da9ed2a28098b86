#pragma once
// Registration for database events (POST_EVENT). Alerts arrive on the
// client library's thread and are delivered on the Qt main thread.
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>

namespace mv::db {

class Database;

class EventAlerter : public QObject {
    Q_OBJECT
public:
    explicit EventAlerter(QObject* parent = nullptr);
    ~EventAlerter() override;

    Database* database() const { return m_database; }
    void setDatabase(Database* db) { m_database = db; }
    QStringList events() const { return m_events; }
    void setEvents(const QStringList& names);

    void registerEvents();
    void unregisterEvents();
    bool registered() const { return !m_blocks.empty(); }

    // name of the event and how often it was posted since the last alert
    std::function<void(const QString& name, int count)> onEventAlert;

signals:
    void eventAlert(const QString& name, int count);

private:
    struct Block;
    void deliver(Block* block, const QByteArray& result);

    Database* m_database = nullptr;
    QStringList m_events;
    std::vector<std::unique_ptr<Block>> m_blocks;
};

} // namespace mv::db
