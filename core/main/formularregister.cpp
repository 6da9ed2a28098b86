/*
 * Maps class and module names to factories and keeps weak pointers to what those factories made. A
 * form class yields a new form on each request, and the living ones stay listed in creation order;
 * a module is built once and handed out again while it lives. Since the pointers are QPointers, a
 * destroyed object turns into null by itself and nothing here owns or deletes it. The free
 * routines at the end look into an object's meta-object for calls by name and report a routine
 * that cannot be reached.
 */
#include "core/main/formularregister.h"

#include <QMetaClassInfo>
#include <QMetaMethod>
#include <QSet>

#include "core/data/dataglobal.h"

TFormularRegister& TFormularRegister::instance()
{
    static TFormularRegister r;
    return r;
}

void TFormularRegister::registrieren(const QString& klasse, Formularfabrik fabrik)
{
    // Replaces only the factory: registering a class again keeps the list of forms already made
    // under that name.
    m_klassen[klasse].fabrik = std::move(fabrik);
}

void TFormularRegister::entfernen(const QString& klasse)
{
    m_klassen.remove(klasse);
}

bool TFormularRegister::vorhanden(const QString& klasse) const
{
    auto it = m_klassen.constFind(klasse);
    // An entry with an empty factory counts as not registered, the same test that erzeugen makes.
    return it != m_klassen.cend() && bool(it->fabrik);
}

QStringList TFormularRegister::klassen() const
{
    QStringList l = m_klassen.keys();
    l.sort();
    return l;
}

mv::vcl::Form* TFormularRegister::erzeugen(const QString& klasse, QWidget* owner) const
{
    auto it = m_klassen.constFind(klasse);
    if (it == m_klassen.cend() || !it->fabrik)
        return nullptr;
    mv::vcl::Form* f = it->fabrik(owner);
    if (f) {
        // Drops the pointers of destroyed forms first, so the list does not grow with each
        // opening. The list is mutable, which lets this const method write to it.
        it->instanzen.removeIf([](const QPointer<mv::vcl::Form>& p) { return p.isNull(); });
        it->instanzen.append(f);
    }
    return f;
}

QList<mv::vcl::Form*> TFormularRegister::instanzen(const QString& klasse) const
{
    QList<mv::vcl::Form*> l;
    auto it = m_klassen.constFind(klasse);
    if (it == m_klassen.cend())
        return l;
    // A form that is being destroyed or is released can still have a non-null pointer, so both
    // states are tested before it is handed out.
    for (const auto& p : it->instanzen)
        if (p && !p->isDestroying() && !p->isReleased())
            l.append(p.data());
    return l;
}

mv::vcl::Form* TFormularRegister::letzteInstanz(const QString& klasse) const
{
    const QList<mv::vcl::Form*> l = instanzen(klasse);
    return l.isEmpty() ? nullptr : l.last();
}

void TFormularRegister::modulRegistrieren(const QString& name, Modulfabrik fabrik)
{
    m_modulfabriken[name] = std::move(fabrik);
}

void TFormularRegister::modulEntfernen(const QString& name)
{
    m_modulfabriken.remove(name);
    m_module.remove(name);
}

bool TFormularRegister::modulVorhanden(const QString& name) const
{
    // A module handed in through modulSetzen counts as well, without a factory, for as long as it
    // lives.
    return m_modulfabriken.contains(name) || modul(name);
}

QObject* TFormularRegister::modulErzeugen(const QString& name, QObject* owner)
{
    // While an instance lives, the owner passed in has no effect. Once it is destroyed the pointer
    // is null and the factory runs again.
    if (QObject* m = modul(name))
        return m;
    auto it = m_modulfabriken.constFind(name);
    if (it == m_modulfabriken.cend() || !*it)
        return nullptr;
    QObject* m = (*it)(owner);
    if (m) {
        // A name the module gave itself stays; otherwise "T_dataAuftrag" becomes the object name
        // "_dataAuftrag".
        if (m->objectName().isEmpty())
            m->setObjectName(name.startsWith(QLatin1Char('T')) ? name.mid(1) : name);
        m_module[name] = m;
    }
    return m;
}

QObject* TFormularRegister::modul(const QString& name) const
{
    auto it = m_module.constFind(name);
    return it == m_module.cend() ? nullptr : it->data();
}

void TFormularRegister::modulSetzen(const QString& name, QObject* instanz)
{
    m_module[name] = instanz;
}

void TFormularRegister::moduleVergessen()
{
    m_module.clear();
}

void TFormularRegister::leeren()
{
    m_klassen.clear();
    m_modulfabriken.clear();
    m_module.clear();
}

bool _Hat_Routine(const QObject* objekt, const char* name)
{
    if (!objekt || !name)
        return false;
    const QMetaObject* mo = objekt->metaObject();
    const QByteArray gesucht(name);
    // Runs over inherited methods too and compares the name alone; whether the parameters fit
    // shows only when the call is made.
    for (int i = 0; i < mo->methodCount(); ++i) {
        const QMetaMethod m = mo->method(i);
        if (m.name() == gesucht && m.access() != QMetaMethod::Private)
            return true;
    }
    return false;
}

namespace {

// the class name the program knows the object by ("TFAuftrag", "T_dataReport")
QString klassenName(const QObject* objekt)
{
    if (const auto* f = qobject_cast<const mv::vcl::Form*>(objekt))
        if (!f->className().isEmpty())
            return f->className();
    const QMetaObject* mo = objekt->metaObject();
    const int i = mo->indexOfClassInfo("VclClass");
    if (i >= 0)
        return QString::fromLatin1(mo->classInfo(i).value());
    return QString::fromLatin1(mo->className());
}

} // namespace

void _Routine_Fehlt_Melden(const QObject* objekt, const char* name)
{
    if (!objekt || !name)
        return;
    static QSet<QString> gemeldet;
    const QString klasse = klassenName(objekt);
    const QString routine = QString::fromLatin1(name);
    const QString text = QStringLiteral("%1 (%2) bietet die Routine %3 nicht an (oder nicht mit diesen Parametern); "
                                        "der Aufruf wurde nicht ausgeführt.")
                             .arg(klasse, objekt->objectName(), routine);
    qWarning("%s", qUtf8Printable(text));
    const QString schluessel = klasse + QLatin1Char('.') + routine;
    if (gemeldet.contains(schluessel))
        return;
    // Entered before the report opens, so a further failure of the same routine during the report
    // adds only a log line.
    gemeldet.insert(schluessel);
    if (_dataGlobal)
        _dataGlobal->_Fehlermeldung(QStringLiteral("_Modul_Aufrufen"), text, schluessel, nullptr);
}
