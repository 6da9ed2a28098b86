#pragma once
// The file behind the registry store: one JSON file per user holding the
// tree of keys and values. Shared by every Registry object of the process
// that names the same file; each change is made under a lock held across
// processes (flock on "<file>.lock") on the file as it is on disk, and the
// file is replaced in one step, so that programs of one user running side by
// side lose none of each other's changes.
#include "platform/win/filelock.h"
#include "platform/win/registry.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace mv::win::detail {

struct RegistryValue {
    QString name;
    RegistryValueType type = RegistryValueType::None;
    QString text;
    qint32 integer = 0;
    QByteArray binary;
};

struct RegistryNode {
    QString name;
    std::vector<RegistryValue> values;
    std::vector<std::unique_ptr<RegistryNode>> keys;

    RegistryNode* child(const QString& name) const;
    RegistryNode& ensureChild(const QString& name);
    bool removeChild(const QString& name);
    const RegistryValue* value(const QString& name) const;
    RegistryValue& ensureValue(const QString& name);
    bool removeValue(const QString& name);
};

class RegistryStore {
public:
    static std::shared_ptr<RegistryStore> forFile(const QString& path);

    const QString& path() const { return m_path; }

    // The tree as it is on disk now (read again when the file has changed);
    // inside an update the tree being changed.
    const RegistryNode& root();
    // Applies one change: under the lock, to the tree read from disk, then
    // written back. Inside an update only the tree in memory is changed.
    void modify(const std::function<void(RegistryNode&)>& edit);

    // Nested; the outermost begin takes the lock and reads the file, the
    // outermost end writes it (when changed) and releases the lock.
    void beginUpdate();
    void endUpdate();

    std::recursive_mutex& mutex() { return m_mutex; }

private:
    explicit RegistryStore(QString path) : m_path(std::move(path)) {}
    void lock();
    void unlock();
    void loadFromDisk(bool forWriting);
    void save();

    QString m_path;
    std::unique_ptr<RegistryNode> m_root = std::make_unique<RegistryNode>();
    QByteArray m_stamp;
    bool m_loaded = false;
    int m_updateDepth = 0;
    bool m_dirty = false;
    std::optional<FileLock> m_lock;
    std::recursive_mutex m_mutex;
};

} // namespace mv::win::detail
