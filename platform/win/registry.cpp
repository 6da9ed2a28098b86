/*
 * Offers registry-style keys and values on a tree that belongs to the store of one file. A
 * Registry object itself keeps just its current path, a read-only flag and its number of open
 * updates. Lookups walk the tree from the root on each call, and changes go through the store's
 * modify(), both under the store's mutex. No node pointer outlives a call, so a key that has
 * vanished in the meantime reads as missing, and a write creates it again.
 */
#include "platform/win/registry.h"

#include "platform/win/error.h"
#include "platform/win/registrystore.h"

#include <QStandardPaths>

namespace mv::win {

using detail::RegistryNode;
using detail::RegistryStore;
using detail::RegistryValue;

namespace {

QString& storeOverride()
{
    static QString path;
    return path;
}

// Goes down one child per part; an empty path gives the root itself, and the first missing part
// gives null.
const RegistryNode* find(const RegistryNode& root, const QStringList& path)
{
    const RegistryNode* node = &root;
    for (const QString& part : path) {
        node = node->child(part);
        if (!node)
            return nullptr;
    }
    return node;
}

// The same walk as find(), but missing parts are created on the way. It is used on the root that
// modify() hands out, so that the store takes part in the change.
RegistryNode& ensure(RegistryNode& root, const QStringList& path)
{
    RegistryNode* node = &root;
    for (const QString& part : path)
        node = &node->ensureChild(part);
    return *node;
}

} // namespace

QString Registry::defaultStoreFile()
{
    if (!storeOverride().isEmpty())
        return storeOverride();
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/moltrevo/registry.json");
}

void Registry::setDefaultStoreFile(const QString& path)
{
    storeOverride() = path;
}

Registry::Registry() : Registry(defaultStoreFile())
{
}

Registry::Registry(const QString& storeFile) : m_store(RegistryStore::forFile(storeFile))
{
}

// Closes the updates this object left open, so the store's count is not left raised. An exception
// leaving a destructor would end the program, hence the log entry. The loop still ends after an
// error, because endUpdate() lowers m_updates before it calls the store.
Registry::~Registry()
{
    while (m_updates > 0) {
        try {
            endUpdate();
        } catch (const Error& e) {
            qWarning("%s", qPrintable(e.message()));
        }
    }
}

QString Registry::storeFile() const
{
    return m_store->path();
}

// With the current key \A\B, "C\D" gives A, B, C, D, while "\C" starts at the root and gives C.
// Empty parts are dropped, so "C\\D" equals "C\D"; an empty key means the current key and a lone
// "\" the root.
QStringList Registry::resolve(const QString& key) const
{
    const QStringList parts = key.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    if (key.startsWith(QLatin1Char('\\')))
        return parts;
    return m_current + parts;
}

void Registry::checkWritable() const
{
    if (m_readOnly)
        throw Error(QStringLiteral("Der Registrierungsschl\u00fcssel %1 ist nur zum Lesen ge\u00f6ffnet.")
                        .arg(currentPath()));
}

bool Registry::openKey(const QString& key, bool create)
{
    std::lock_guard guard(m_store->mutex());
    const QStringList path = resolve(key);
    // An existing key is opened without modify(). When the key is missing and create is off, the
    // former current key and its mode remain in force.
    if (!find(m_store->root(), path)) {
        if (!create)
            return false;
        m_store->modify([&](RegistryNode& root) { ensure(root, path); });
    }
    m_current = path;
    m_readOnly = false;
    return true;
}

bool Registry::openKeyReadOnly(const QString& key)
{
    std::lock_guard guard(m_store->mutex());
    const QStringList path = resolve(key);
    if (!find(m_store->root(), path))
        return false;
    m_current = path;
    m_readOnly = true;
    return true;
}

// Afterwards the current path is the root: relative keys start there, and value calls work on the
// root node.
void Registry::closeKey()
{
    m_current.clear();
    m_readOnly = false;
}

QString Registry::currentPath() const
{
    return m_current.isEmpty() ? QString() : QLatin1Char('\\') + m_current.join(QLatin1Char('\\'));
}

bool Registry::keyExists(const QString& key) const
{
    std::lock_guard guard(m_store->mutex());
    return find(m_store->root(), resolve(key)) != nullptr;
}

bool Registry::deleteKey(const QString& key)
{
    std::lock_guard guard(m_store->mutex());
    const QStringList path = resolve(key);
    // The root cannot be deleted: it has no parent to remove it from, and path.last() needs at
    // least one part.
    if (path.isEmpty() || !find(m_store->root(), path))
        return false;
    bool removed = false;
    m_store->modify([&](RegistryNode& root) {
        // The parent is looked up again in the root that modify() passes in. For \A\B\C that is A,
        // B, from which C is removed. The cast is sound because this root is not const.
        if (RegistryNode* parent = const_cast<RegistryNode*>(find(root, path.mid(0, path.size() - 1))))
            removed = parent->removeChild(path.last());
    });
    return removed;
}

QStringList Registry::subKeyNames() const
{
    std::lock_guard guard(m_store->mutex());
    QStringList out;
    if (const RegistryNode* node = find(m_store->root(), m_current))
        for (const auto& k : node->keys)
            out << k->name;
    return out;
}

QStringList Registry::valueNames() const
{
    std::lock_guard guard(m_store->mutex());
    QStringList out;
    if (const RegistryNode* node = find(m_store->root(), m_current))
        for (const RegistryValue& v : node->values)
            out << v.name;
    return out;
}

bool Registry::hasSubKeys() const
{
    // No lock is taken here, since subKeyNames() takes it itself.
    return !subKeyNames().isEmpty();
}

bool Registry::valueExists(const QString& name) const
{
    return valueType(name) != RegistryValueType::None;
}

RegistryValueType Registry::valueType(const QString& name) const
{
    std::lock_guard guard(m_store->mutex());
    const RegistryNode* node = find(m_store->root(), m_current);
    const RegistryValue* v = node ? node->value(name) : nullptr;
    // None stands for a missing key as well as for a missing value.
    return v ? v->type : RegistryValueType::None;
}

QString Registry::readString(const QString& name, const QString& fallback) const
{
    std::lock_guard guard(m_store->mutex());
    const RegistryNode* node = find(m_store->root(), m_current);
    const RegistryValue* v = node ? node->value(name) : nullptr;
    // Types are not converted: an integer stored under this name gives the fallback, not its
    // digits.
    return v && v->type == RegistryValueType::String ? v->text : fallback;
}

qint32 Registry::readInteger(const QString& name, qint32 fallback) const
{
    std::lock_guard guard(m_store->mutex());
    const RegistryNode* node = find(m_store->root(), m_current);
    const RegistryValue* v = node ? node->value(name) : nullptr;
    return v && v->type == RegistryValueType::Integer ? v->integer : fallback;
}

bool Registry::readBool(const QString& name, bool fallback) const
{
    // The fallback travels as 1 or 0, so a missing value or one of another type gives it back
    // unchanged; a stored 2 or -1 reads as true.
    return readInteger(name, fallback ? 1 : 0) != 0;
}

QByteArray Registry::readBinary(const QString& name) const
{
    std::lock_guard guard(m_store->mutex());
    const RegistryNode* node = find(m_store->root(), m_current);
    const RegistryValue* v = node ? node->value(name) : nullptr;
    // An empty result can mean a missing value, another type or stored empty data; valueType()
    // tells these apart.
    return v && v->type == RegistryValueType::Binary ? v->binary : QByteArray();
}

void Registry::writeString(const QString& name, const QString& value)
{
    // Checked before the lock and before modify(), so a refused write leaves the tree untouched.
    checkWritable();
    std::lock_guard guard(m_store->mutex());
    m_store->modify([&](RegistryNode& root) {
        RegistryValue& v = ensure(root, m_current).ensureValue(name);
        // The whole value is replaced, so nothing of a former type stays behind. The name comes
        // from the entry itself, not from the argument.
        v = RegistryValue{v.name, RegistryValueType::String, value, 0, {}};
    });
}

void Registry::writeInteger(const QString& name, qint32 value)
{
    checkWritable();
    std::lock_guard guard(m_store->mutex());
    m_store->modify([&](RegistryNode& root) {
        RegistryValue& v = ensure(root, m_current).ensureValue(name);
        v = RegistryValue{v.name, RegistryValueType::Integer, {}, value, {}};
    });
}

void Registry::writeBool(const QString& name, bool value)
{
    writeInteger(name, value ? 1 : 0);
}

void Registry::writeBinary(const QString& name, const QByteArray& value)
{
    checkWritable();
    std::lock_guard guard(m_store->mutex());
    m_store->modify([&](RegistryNode& root) {
        RegistryValue& v = ensure(root, m_current).ensureValue(name);
        v = RegistryValue{v.name, RegistryValueType::Binary, {}, 0, value};
    });
}

bool Registry::deleteValue(const QString& name)
{
    checkWritable();
    std::lock_guard guard(m_store->mutex());
    const RegistryNode* node = find(m_store->root(), m_current);
    // Returning early spares the store a change when there is nothing to remove.
    if (!node || !node->value(name))
        return false;
    bool removed = false;
    m_store->modify([&](RegistryNode& root) {
        if (RegistryNode* n = const_cast<RegistryNode*>(find(root, m_current)))
            removed = n->removeValue(name);
    });
    return removed;
}

void Registry::beginUpdate()
{
    std::lock_guard guard(m_store->mutex());
    m_store->beginUpdate();
    // Counted per object as well, so that the destructor knows how many updates of its own are
    // still open.
    ++m_updates;
}

void Registry::endUpdate()
{
    // A surplus call stops here and cannot close an update that this object did not begin.
    if (m_updates == 0)
        return;
    std::lock_guard guard(m_store->mutex());
    // Lowered before the store is called: if that throws, the update already counts as closed and
    // is not ended twice.
    --m_updates;
    m_store->endUpdate();
}

} // namespace mv::win
