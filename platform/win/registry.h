#pragma once
// The per-user registry store: a tree of keys, each with named values of
// three kinds (text, 32-bit integer, bytes), kept in one file in the user's
// configuration folder. Key and value names compare without regard to case
// and keep the spelling of their first write. Paths are written as the
// program writes them: "\Software\Moltrevo\Ansicht\Formulare\TFAuftrag"
// (a leading "\" starts at the root, otherwise at the open key).
//
//   Registry reg;
//   if (reg.openKey("\\Software\\Moltrevo\\Ansicht\\Formulare\\TFAuftrag", true)) {
//       reg.writeInteger("Maximized", 0);
//       reg.writeBinary("PosSize", bytes);
//   }
//
// Every write reaches the file at once; beginUpdate/endUpdate gather many
// writes into one. Several programs of one user may use the store at the
// same time. Main thread.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

namespace mv::win {

namespace detail {
class RegistryStore;
}

enum class RegistryValueType { None, String, Integer, Binary };

class Registry {
public:
    // the user's store (defaultStoreFile())
    Registry();
    // the store in that file
    explicit Registry(const QString& storeFile);
    ~Registry();
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    // "<configuration folder>/moltrevo/registry.json", or the file set with
    // setDefaultStoreFile (tests); an empty text restores the standard.
    static QString defaultStoreFile();
    static void setDefaultStoreFile(const QString& path);
    QString storeFile() const;

    // Makes the key the open key; with create, missing keys are created,
    // otherwise false when the key does not exist (the open key stays).
    bool openKey(const QString& key, bool create);
    // As openKey without create; writes then raise Error.
    bool openKeyReadOnly(const QString& key);
    // back to the root
    void closeKey();
    // the open key as an absolute path ("\Software\Moltrevo"), "" at the root
    QString currentPath() const;

    bool keyExists(const QString& key) const;
    // the key with all its subkeys and values; false when it does not exist
    // or names the root
    bool deleteKey(const QString& key);

    // of the open key
    QStringList subKeyNames() const;
    QStringList valueNames() const;
    bool hasSubKeys() const;
    bool valueExists(const QString& name) const;
    RegistryValueType valueType(const QString& name) const;

    // The fallback when the value is missing or of another kind.
    QString readString(const QString& name, const QString& fallback = QString()) const;
    qint32 readInteger(const QString& name, qint32 fallback = 0) const;
    // an integer other than 0
    bool readBool(const QString& name, bool fallback = false) const;
    QByteArray readBinary(const QString& name) const;

    // Into the open key (created again when someone deleted it meanwhile);
    // an existing value of another kind is replaced. Raise Error when the key
    // is open read-only or the store cannot be written.
    void writeString(const QString& name, const QString& value);
    void writeInteger(const QString& name, qint32 value);
    // as the integer 1 or 0
    void writeBool(const QString& name, bool value);
    void writeBinary(const QString& name, const QByteArray& value);
    bool deleteValue(const QString& name);

    // Gathers the writes until the matching endUpdate into one change of the
    // file; other programs wait for the store meanwhile, so keep it short.
    void beginUpdate();
    void endUpdate();

private:
    QStringList resolve(const QString& key) const;
    void checkWritable() const;

    std::shared_ptr<detail::RegistryStore> m_store;
    QStringList m_current;
    bool m_readOnly = false;
    int m_updates = 0;
};

} // namespace mv::win
