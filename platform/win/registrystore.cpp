/*
 * Keeps a tree of named keys and values in one JSON file and lets several processes edit it
 * without losing each other's changes. Readers come in through root(), which reloads the tree when
 * the file's stamp has changed; writers come in through modify(), which locks, reloads, edits and
 * saves in that order. beginUpdate and endUpdate stretch the same cycle over many edits, with
 * m_updateDepth deciding whether a call touches the disk or just the tree in memory. A reload
 * replaces the whole tree, so pointers into it must not be kept across later calls.
 */
#include "platform/win/registrystore.h"

#include "platform/win/error.h"
#include "platform/win/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>


namespace mv::win::detail {

namespace {

bool same(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// These words are part of the file format: fromJson compares against the same spellings, so a
// change here must be made there too. "none" has no branch in fromJson, so a value saved without a
// kind is gone after the next load.
const char* typeName(RegistryValueType t)
{
    switch (t) {
    case RegistryValueType::String:
        return "string";
    case RegistryValueType::Integer:
        return "integer";
    case RegistryValueType::Binary:
        return "binary";
    default:
        return "none";
    }
}

QJsonObject toJson(const RegistryNode& node)
{
    QJsonObject o;
    if (!node.name.isEmpty())
        o.insert(QStringLiteral("name"), node.name);
    if (!node.values.empty()) {
        QJsonArray values;
        for (const RegistryValue& v : node.values) {
            QJsonObject jv;
            jv.insert(QStringLiteral("name"), v.name);
            jv.insert(QStringLiteral("type"), QLatin1String(typeName(v.type)));
            if (v.type == RegistryValueType::String)
                jv.insert(QStringLiteral("data"), v.text);
            else if (v.type == RegistryValueType::Integer)
                jv.insert(QStringLiteral("data"), v.integer);
            else
                jv.insert(QStringLiteral("data"), QString::fromLatin1(v.binary.toHex()));
            values.append(jv);
        }
        o.insert(QStringLiteral("values"), values);
    }
    if (!node.keys.empty()) {
        QJsonArray keys;
        for (const auto& k : node.keys)
            keys.append(toJson(*k));
        o.insert(QStringLiteral("keys"), keys);
    }
    return o;
}

// Expects an empty node and fills it recursively. Entries of the wrong JSON kind turn into empty
// objects, arrays or texts instead of raising an error, so a damaged part is dropped or emptied
// while the rest still loads.
void fromJson(const QJsonObject& o, RegistryNode& node)
{
    node.name = o.value(QStringLiteral("name")).toString();
    for (const QJsonValue& x : o.value(QStringLiteral("values")).toArray()) {
        const QJsonObject jv = x.toObject();
        RegistryValue v;
        v.name = jv.value(QStringLiteral("name")).toString();
        const QString type = jv.value(QStringLiteral("type")).toString();
        const QJsonValue data = jv.value(QStringLiteral("data"));
        if (type == QLatin1String("string")) {
            v.type = RegistryValueType::String;
            v.text = data.toString();
        } else if (type == QLatin1String("integer")) {
            v.type = RegistryValueType::Integer;
            v.integer = qint32(data.toInteger());
        } else if (type == QLatin1String("binary")) {
            v.type = RegistryValueType::Binary;
            v.binary = QByteArray::fromHex(data.toString().toLatin1());
        } else {
            continue;
        }
        node.values.push_back(std::move(v));
    }
    for (const QJsonValue& x : o.value(QStringLiteral("keys")).toArray()) {
        auto child = std::make_unique<RegistryNode>();
        fromJson(x.toObject(), *child);
        // Of two sibling keys whose names differ only in case, the first one read stays and the
        // later one is dropped with its whole subtree, since child() could never reach it.
        if (!child->name.isEmpty() && !node.child(child->name))
            node.keys.push_back(std::move(child));
    }
}

} // namespace

RegistryNode* RegistryNode::child(const QString& n) const
{
    for (const auto& k : keys)
        if (same(k->name, n))
            return k.get();
    return nullptr;
}

RegistryNode& RegistryNode::ensureChild(const QString& n)
{
    if (RegistryNode* c = child(n))
        return *c;
    keys.push_back(std::make_unique<RegistryNode>());
    keys.back()->name = n;
    return *keys.back();
}

bool RegistryNode::removeChild(const QString& n)
{
    const auto before = keys.size();
    std::erase_if(keys, [&](const auto& k) { return same(k->name, n); });
    return keys.size() != before;
}

const RegistryValue* RegistryNode::value(const QString& n) const
{
    for (const RegistryValue& v : values)
        if (same(v.name, n))
            return &v;
    return nullptr;
}

// The values lie directly in the vector, so the returned reference holds only until the next value
// is added or removed; fill it in at once.
RegistryValue& RegistryNode::ensureValue(const QString& n)
{
    for (RegistryValue& v : values)
        if (same(v.name, n))
            return v;
    values.push_back(RegistryValue{});
    values.back().name = n;
    return values.back();
}

bool RegistryNode::removeValue(const QString& n)
{
    const auto before = values.size();
    std::erase_if(values, [&](const RegistryValue& v) { return same(v.name, n); });
    return values.size() != before;
}

// Hands out one store per absolute path, so that users of the same file share one tree and one
// update depth. The map holds weak pointers: a store goes away with its last user, and the next
// call replaces the expired entry.
std::shared_ptr<RegistryStore> RegistryStore::forFile(const QString& path)
{
    static std::mutex mutex;
    static QHash<QString, std::weak_ptr<RegistryStore>> stores;
    const QString key = QFileInfo(path).absoluteFilePath();
    std::lock_guard guard(mutex);
    if (auto existing = stores.value(key).lock())
        return existing;
    std::shared_ptr<RegistryStore> store(new RegistryStore(key));
    stores.insert(key, store);
    return store;
}

const RegistryNode& RegistryStore::root()
{
    // Inside an update the tree holds edits that are not on disk yet; reloading would throw them
    // away.
    if (m_updateDepth == 0) {
        const QByteArray stamp = fileStamp(m_path);
        if (!m_loaded || stamp != m_stamp)
            loadFromDisk(false);
    }
    return *m_root;
}

void RegistryStore::loadFromDisk(bool forWriting)
{
    auto root = std::make_unique<RegistryNode>();
    // Taken before the file is read: if the file is replaced in between, the old stamp makes the
    // next root() read again. Taken afterwards, the stamp could belong to newer content than the
    // tree.
    const QByteArray stamp = fileStamp(m_path);
    QFile file(m_path);
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly))
            throw Error(QStringLiteral("Die Registrierungsdatei %1 kann nicht gelesen werden: %2")
                            .arg(m_path, file.errorString()));
        QJsonParseError err;
        const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &err);
        file.close();
        if (err.error == QJsonParseError::NoError && doc.isObject()) {
            fromJson(doc.object().value(QStringLiteral("root")).toObject(), *root);
        } else if (forWriting) {
            // keep the unreadable file for inspection, start a new one
            const QString backup = m_path + QStringLiteral(".corrupt");
            QFile::remove(backup);
            QFile::rename(m_path, backup);
            qWarning("registry store %s was unreadable (%s); kept as %s", qPrintable(m_path),
                     qPrintable(err.errorString()), qPrintable(backup));
        } else {
            // A reader leaves the file where it is and goes on with an empty tree; moving it aside
            // is left to a writer, who holds the lock.
            qWarning("registry store %s is unreadable (%s)", qPrintable(m_path), qPrintable(err.errorString()));
        }
    }
    root->name.clear();
    // Replaced only now, so an error thrown above leaves the previous tree and stamp in place.
    m_root = std::move(root);
    m_stamp = stamp;
    m_loaded = true;
}

void RegistryStore::save()
{
    QJsonObject top;
    top.insert(QStringLiteral("format"), QStringLiteral("Moltrevo registry store"));
    top.insert(QStringLiteral("version"), 1);
    top.insert(QStringLiteral("root"), toJson(*m_root));
    QString error;
    if (!writeFileAtomically(m_path, QJsonDocument(top).toJson(QJsonDocument::Indented), &error)) {
        m_loaded = false;  // memory is ahead of the file: read it again next time
        throw Error(QStringLiteral("Die Registrierungsdatei %1 kann nicht geschrieben werden: %2").arg(m_path, error));
    }
    m_stamp = fileStamp(m_path);
}

void RegistryStore::lock()
{
    const QString dir = QFileInfo(m_path).absolutePath();
    if (!QDir().mkpath(dir))
        throw Error(QStringLiteral("Der Ordner %1 kann nicht angelegt werden.").arg(dir));
    m_lock.emplace(m_path, QStringLiteral("Die Registrierungsdatei"));
}

void RegistryStore::unlock()
{
    m_lock.reset();
}

void RegistryStore::modify(const std::function<void(RegistryNode&)>& edit)
{
    if (m_updateDepth > 0) {
        edit(*m_root);
        m_dirty = true;
        return;
    }
    lock();
    try {
        // Read under the lock, so the edit lands on top of whatever another process saved last;
        // editing the tree already in memory would write that change away.
        loadFromDisk(true);
        edit(*m_root);
        save();
    } catch (...) {
        unlock();
        throw;
    }
    unlock();
}

void RegistryStore::beginUpdate()
{
    if (m_updateDepth == 0) {
        lock();
        try {
            loadFromDisk(true);
        } catch (...) {
            unlock();
            throw;
        }
        m_dirty = false;
    }
    // Raised only after the lock and the load have succeeded, so a begin that throws needs no
    // endUpdate.
    ++m_updateDepth;
}

void RegistryStore::endUpdate()
{
    if (m_updateDepth == 0)
        return;
    // The depth is down to 0 even if save() then throws, so the update is over and the lock
    // released either way.
    if (--m_updateDepth > 0)
        return;
    try {
        if (m_dirty)
            save();
    } catch (...) {
        m_dirty = false;
        unlock();
        throw;
    }
    m_dirty = false;
    unlock();
}

} // namespace mv::win::detail
