/*
 * Maps class and module names to factories and keeps weak pointers to what they made, so that code
 * can open a window or reach a module by text alone. Both ways of erzeugen go through machen,
 * which adds the new window to its class's list, while a module is made on the first request and
 * handed out again as long as it lives. The rest works on Qt meta-objects: it reports routines and
 * hand-over names a class lacks, and pruefen walks a list of ways and then the register itself,
 * collecting its findings as text lines instead of stopping at the first.
 */
#include "core/launcher/formularregister.h"

#include <QMetaClassInfo>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QRegularExpression>
#include <QSet>

#include "core/data/dataglobal.h"
#include "platform/vcl/messages.h"
#include "core/forms/fehlermeldung.h"

TFormularRegister& TFormularRegister::instance()
{
    static TFormularRegister r;
    return r;
}

void TFormularRegister::registrieren(const QString& klasse, Formularfabrik fabrik, const QMetaObject* meta)
{
    // Registering a name again replaces factory and meta-object but keeps the list of windows
    // already made under it.
    Klasse& k = m_klassen[klasse];
    k.fabrik = std::move(fabrik);
    k.meta = meta;
}

void TFormularRegister::entfernen(const QString& klasse)
{
    m_klassen.remove(klasse);
}

bool TFormularRegister::vorhanden(const QString& klasse) const
{
    auto it = m_klassen.constFind(klasse);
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
    // a window made without a typed key takes the one being handed now
    // (the program-wide strings outside a typed hand-over)
    const TFormularSchluessel schluessel = _Formularschluessel_Beim_Erzeugen();
    // The key was read before the factory runs. A window made without a key inside the constructor
    // of one being handed "4711" is therefore bound to "4711" as well.
    mv::vcl::Form* f = machen(klasse, owner);
    _Formularschluessel_Binden(f, schluessel);
    return f;
}

mv::vcl::Form* TFormularRegister::erzeugen(const QString& klasse, QWidget* owner,
                                           const TFormularSchluessel& schluessel) const
{
    // Stays on the key stack until the function returns, so the constructor can already read the
    // key; if the factory throws, the destructor still takes it off.
    TSchluesselBeimErzeugen imBau(schluessel);
    mv::vcl::Form* f = machen(klasse, owner);
    _Formularschluessel_Binden(f, schluessel);
    return f;
}

mv::vcl::Form* TFormularRegister::machen(const QString& klasse, QWidget* owner) const
{
    auto it = m_klassen.constFind(klasse);
    if (it == m_klassen.cend() || !it->fabrik)
        return nullptr;
    // `it` points into m_klassen and is used again after this call, so a factory must not register
    // or remove classes. Opening further windows from it is fine, as that changes only the
    // entries' mutable members.
    mv::vcl::Form* f = it->fabrik(owner);
    if (f) {
        if (!it->meta)
            it->meta = f->metaObject();
        // A QPointer turns null when its form is deleted; sweeping at each creation keeps the list
        // from growing over a long run.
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
    // A form being destroyed or released still exists as an object but no longer counts, so
    // letzteInstanz falls back to the next older living one.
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

const QMetaObject* TFormularRegister::klassenMeta(const QString& klasse) const
{
    auto it = m_klassen.constFind(klasse);
    return it == m_klassen.cend() || !it->fabrik ? nullptr : it->meta;
}

void TFormularRegister::modulRegistrieren(const QString& name, Modulfabrik fabrik, const QMetaObject* meta)
{
    m_modulfabriken[name] = {std::move(fabrik), meta};
}

const QMetaObject* TFormularRegister::modulMeta(const QString& name) const
{
    // The registered meta-object comes first; without one, only a living instance can supply it,
    // and unlike in machen it is not stored.
    auto it = m_modulfabriken.constFind(name);
    if (it != m_modulfabriken.cend() && it->meta)
        return it->meta;
    const QObject* m = modul(name);
    return m ? m->metaObject() : nullptr;
}

QStringList TFormularRegister::modulNamen() const
{
    QSet<QString> namen(m_modulfabriken.keyBegin(), m_modulfabriken.keyEnd());
    // Modules that came in through modulSetzen may have no factory; they are listed only while
    // their instance lives.
    for (auto it = m_module.cbegin(); it != m_module.cend(); ++it)
        if (it.value())
            namen.insert(it.key());
    QStringList l(namen.begin(), namen.end());
    l.sort();
    return l;
}

void TFormularRegister::modulEntfernen(const QString& name)
{
    m_modulfabriken.remove(name);
    m_module.remove(name);
}

bool TFormularRegister::modulVorhanden(const QString& name) const
{
    return m_modulfabriken.contains(name) || modul(name);
}

QObject* TFormularRegister::modulErzeugen(const QString& name, QObject* owner)
{
    // The owner matters only when a module is really made. Once an instance has been deleted, its
    // QPointer is null and the next call makes a new one.
    if (QObject* m = modul(name))
        return m;
    auto it = m_modulfabriken.constFind(name);
    if (it == m_modulfabriken.cend() || !it->fabrik)
        return nullptr;
    QObject* m = it->fabrik(owner);
    if (m) {
        // A name the module gave itself stays; otherwise the leading T is dropped, so
        // "T_dataAuftrag" becomes "_dataAuftrag".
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
    // Clears weak pointers only and deletes no module; the factories stay, so modulErzeugen can
    // make them anew.
    m_module.clear();
}

void TFormularRegister::leeren()
{
    m_klassen.clear();
    m_modulfabriken.clear();
    m_module.clear();
}

QString _Nicht_Enthalten_Text(const QString& Name)
{
    return (Name.startsWith(QLatin1String("TF")) ? QStringLiteral("Das Fenster „%1“ ist in diesem Programm nicht enthalten.")
                                                 : QStringLiteral("Der Programmteil „%1“ ist in diesem Programm nicht "
                                                                  "enthalten."))
        .arg(Name);
}

void _Nicht_Enthalten_Melden(const QString& Name)
{
    const QString text = _Nicht_Enthalten_Text(Name);
    qWarning("%s", qUtf8Printable(text));
    mv::vcl::messageDlg(text, mv::vcl::MsgType::Error, mv::vcl::mbOK);
}

bool _Hat_Routine(const QObject* objekt, const char* name)
{
    if (!objekt || !name)
        return false;
    const QMetaObject* mo = objekt->metaObject();
    const QByteArray gesucht(name);
    // methodCount includes inherited methods, and only the bare name is compared. Whether the
    // arguments fit is decided later by invokeMethod in _Modul_Aufrufen.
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
    // indexOfClassInfo also searches the base classes, so a class without its own "VclClass" goes
    // by that of its nearest base.
    const int i = mo->indexOfClassInfo("VclClass");
    if (i >= 0)
        return QString::fromLatin1(mo->classInfo(i).value());
    return QString::fromLatin1(mo->className());
}

// a warning every time; the problem report once per routine, class and name
// in a run
void problemMelden(const QString& routine, const QString& klasse, const QString& name, const QString& text)
{
    qWarning("%s", qUtf8Printable(text));
    static QSet<QString> gemeldet;
    const QString detail = klasse + QLatin1Char('.') + name;
    const QString schluessel = routine + QLatin1Char(' ') + detail;
    if (gemeldet.contains(schluessel))
        return;
    // Entered before the report is made, so that a report which meets the same missing name again
    // does not call itself endlessly.
    gemeldet.insert(schluessel);
    if (_dataGlobal)
        _Fehlermeldung(routine, text, detail, nullptr);
}

// the entries of the class info "Uebergabe" of the class and its bases
QStringList uebergabeListe(const QMetaObject* mo)
{
    QStringList namen;
    static const QRegularExpression trenner(QStringLiteral("[\\s,;]+"));
    // classInfoCount covers the base classes too, so the lists of a whole hierarchy add up;
    // indexOfClassInfo would find just one of them.
    for (int i = 0; i < mo->classInfoCount(); ++i) {
        const QMetaClassInfo info = mo->classInfo(i);
        if (qstrcmp(info.name(), "Uebergabe") == 0)
            namen += QString::fromLatin1(info.value()).split(trenner, Qt::SkipEmptyParts);
    }
    return namen;
}

} // namespace

void _Routine_Fehlt_Melden(const QObject* objekt, const char* name)
{
    if (!objekt || !name)
        return;
    const QString klasse = klassenName(objekt);
    const QString routine = QString::fromLatin1(name);
    problemMelden(QStringLiteral("_Modul_Aufrufen"), klasse, routine,
                  QStringLiteral("%1 (%2) bietet die Routine %3 nicht an (oder nicht mit diesen Parametern); "
                                 "der Aufruf wurde nicht ausgeführt.")
                      .arg(klasse, objekt->objectName(), routine));
}

void _Uebergabe_Fehlt_Melden(const QObject* objekt, const QString& name)
{
    if (!objekt || name.isEmpty())
        return;
    const QString klasse = klassenName(objekt);
    problemMelden(QStringLiteral("_Formular_Uebergabe"), klasse, name,
                  QStringLiteral("%1 (%2) nimmt den Übergabewert %3 nicht an (oder nicht mit diesem Typ); "
                                 "der Wert wurde nicht übergeben.")
                      .arg(klasse, objekt->objectName(), name));
}

bool _Uebergabe_Erklaert(const QMetaObject* klasse, const QString& name)
{
    if (!klasse || name.isEmpty())
        return false;
    if (name.contains(QLatin1Char('('))) {
        // Normalising lets spellings differ: "_Sortierung_Setzen( const QString & )" is looked up
        // as "_Sortierung_Setzen(QString)".
        const int i = klasse->indexOfMethod(QMetaObject::normalizedSignature(name.toLatin1().constData()));
        if (i < 0)
            return false;
        const QMetaMethod m = klasse->method(i);
        // Signals have a signature as well but do not count as a routine a caller can hand
        // something to.
        return m.access() != QMetaMethod::Private
               && (m.methodType() == QMetaMethod::Method || m.methodType() == QMetaMethod::Slot);
    }
    return klasse->indexOfProperty(name.toLatin1().constData()) >= 0 || uebergabeListe(klasse).contains(name);
}

QStringList TFormularRegister::nichtErklaert(const QString& klasse, const QStringList& namen, bool modul) const
{
    // An unregistered name gives an empty list, the same as a fully declared one, so callers must
    // test registration themselves, as pruefen does.
    if (modul ? !modulVorhanden(klasse) : !vorhanden(klasse))
        return {};
    // May be null for a class registered without its meta-object; _Uebergabe_Erklaert then refuses
    // each name and the whole list comes back.
    const QMetaObject* mo = modul ? modulMeta(klasse) : klassenMeta(klasse);
    QStringList fehlend;
    for (const QString& n : namen)
        if (!_Uebergabe_Erklaert(mo, n))
            fehlend << n;
    return fehlend;
}

TUebergabePruefung TFormularRegister::pruefen(const QList<TUebergabeWeg>& wege) const
{
    TUebergabePruefung p;
    for (const TUebergabeWeg& w : wege) {
        const bool da = w.Modul ? modulVorhanden(w.Klasse) : vorhanden(w.Klasse);
        if (!da) {
            p.Fehler << QStringLiteral("%1: %2 (%3) ist nicht registriert").arg(w.Aufrufer, w.Klasse, w.Teilsystem);
            continue;
        }
        for (const QString& n : nichtErklaert(w.Klasse, w.Namen, w.Modul))
            p.Fehler << QStringLiteral("%1: %2 erklärt %3 nicht").arg(w.Aufrufer, w.Klasse, n);
    }
    // A missing meta-object and a differing name are separate findings. For a form the first can
    // vanish during a run, since machen fills the meta-object in from the first window made.
    const auto klasseGeprueft = [&p](const QString& name, const QMetaObject* mo) {
        if (!mo)
            p.Fehler << QStringLiteral("%1 ist ohne seine Klasse registriert; seine Übergaben sind nicht prüfbar")
                            .arg(name);
        else if (mv::vcl::classNameOf(mo) != name)
            p.Fehler << QStringLiteral("%1 ist als %2 registriert").arg(mv::vcl::classNameOf(mo), name);
    };
    for (const QString& k : klassen())
        if (vorhanden(k))
            klasseGeprueft(k, klassenMeta(k));
    // Includes modules known only by their living instance, whose meta-object modulMeta takes from
    // the object.
    for (const QString& m : modulNamen())
        klasseGeprueft(m, modulMeta(m));
    return p;
}
