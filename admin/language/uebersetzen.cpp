// TDM_Sprache: translating and registering forms and components, and
// opening the dictionary editor.
#include <QMetaProperty>
#include <QPointer>

#include "admin/language/sprache.h"
#include "components/infopanel/infopanel.h"
#include "core/forms/quorform_mv.h"
#include "platform/vcl/components.h"
#include "platform/vcl/form.h"

namespace {

// Stands in as the object name for forms that are not TFQuorForm_MV, and as the key for this
// class's own messages.
const QString kSystem = QStringLiteral("$SYSTEM");

TFQuorForm_MV* basisFormular(QObject* o)
{
    return qobject_cast<TFQuorForm_MV*>(o);
}

// Qt's own classes keep their properties (objectName, styleSheet …) out of
// the dictionary; the program's classes publish theirs
bool eigeneKlasse(const QMetaObject* mo)
{
    // Only the first letter of the full class name counts, so mv::comp::TInfoPanel passes while
    // QWidget does not. A program class whose own name began with Q would drop out of the
    // dictionary.
    return !QByteArray(mo->className()).startsWith('Q');
}

} // namespace

QString TDM_Sprache::klassenName(const QObject* o)
{
    return mv::vcl::componentClassName(o);
}

// Collects what can be translated on one object: first the mapped control texts, then the declared
// properties. The first entry for a name wins, and a null object gives an empty list.
QList<TDM_Sprache::Eigenschaft> TDM_Sprache::eigenschaften(const QObject* o)
{
    QList<Eigenschaft> liste;
    if (!o)
        return liste;
    auto schonDa = [&liste](const QString& name) {
        for (const Eigenschaft& e : liste) {
            // Ignoring case keeps a declared "caption" from being listed again beside the mapped
            // "Caption".
            if (e.name.compare(name, Qt::CaseInsensitive) == 0)
                return true;
        }
        return false;
    };
    // the texts the forms layer maps onto the controls (Caption, Hint, Text, Title)
    for (const mv::vcl::TextProperty& t : mv::vcl::textPropertiesOf(o))
        liste.append({t.name, QStringLiteral("String"), t.value});
    // the text and enumeration properties the program's classes declare,
    // base class first
    QList<const QMetaObject*> kette;
    // The walk runs from the derived class upwards, so prepending turns the chain round to base
    // class first.
    for (const QMetaObject* mo = o->metaObject(); mo; mo = mo->superClass()) {
        if (eigeneKlasse(mo))
            kette.prepend(mo);
    }
    for (const QMetaObject* mo : kette) {
        // Starting at propertyOffset visits just the properties this class adds; those inherited
        // from Qt classes therefore stay out.
        for (int i = mo->propertyOffset(); i < mo->propertyCount(); ++i) {
            const QMetaProperty p = mo->property(i);
            const QString name = QString::fromLatin1(p.name());
            if (!p.isReadable() || schonDa(name))
                continue;
            QString wert;
            QString typ;
            if (p.isEnumType()) {
                const QVariant v = p.read(o);
                const QMetaEnum e = p.enumerator();
                // valueToKey gives null for a value without a key. The text is then empty, and
                // both translating and registering skip it.
                wert = QString::fromLatin1(e.valueToKey(v.toInt()));
                typ = QString::fromLatin1(e.name());
            } else if (p.metaType().id() == QMetaType::QString) {
                wert = p.read(o).toString();
                typ = QStringLiteral("String");
            } else {
                continue;
            }
            liste.append({name, typ, wert});
        }
    }
    return liste;
}

// Mapped texts go through the forms layer, everything else through Qt, which also turns an
// enumeration key such as "ptStaticPanel" back into its value. Undeclared names yield false.
bool TDM_Sprache::eigenschaftSetzen(QObject* o, const QString& name, const QString& wert)
{
    if (mv::vcl::hasTextProperty(o, name))
        return mv::vcl::setTextProperty(o, name, wert);
    return o->setProperty(name.toLatin1().constData(), wert);
}

// Returns true if at least one property really took a new text; formularUebersetzen relies on this
// to mark the form's language.
bool TDM_Sprache::_Uebersetze_Komponente(QObject* Komponente, const QString& Objekt)
{
    if (!Komponente)
        return false;
    const QString name = objektName(Objekt);
    const QString klasse = klassenName(Komponente);
    bool geaendert = false;
    for (const Eigenschaft& e : eigenschaften(Komponente)) {
        if (!istEigenschaft(e.name))
            continue;
        if (e.wert.trimmed().isEmpty())
            continue;
        if (istAusgeschlossen(klasse, e.name))
            break;
        int nummer = -1;
        const QString uebersetzung = _Suche_Text(name, e.wert, e.wert, nummer);
        // An untouched -1 means the search found no entry, so the text is registered now and can
        // be translated later.
        if (nummer == -1)
            _Registriere_Text(name, klasse, e.name, e.typ, e.wert);
        // Equal texts are not written back, so an untranslated component does not count as
        // changed.
        if (uebersetzung != e.wert && eigenschaftSetzen(Komponente, e.name, uebersetzung))
            geaendert = true;
    }
    return geaendert;
}

// Komponente must not be null, as its meta object is read without a check.
void TDM_Sprache::formularUebersetzen(QObject* Sender, QObject* Komponente, const QString& Objekt)
{
    // components that translate fixed texts of their own get the handler
    if (auto* panel = qobject_cast<mv::comp::TInfoPanel*>(Komponente)) {
        // A handler that is already set is kept, so translating a form twice does not replace it.
        if (!panel->OnqvTranslateLanguage) {
            QPointer<TDM_Sprache> ich(this);
            panel->OnqvTranslateLanguage = [ich](mv::comp::TInfoPanel& sender, const QString& text, const QString& args,
                                                 QString& neu) {
                neu = text;
                // The guarded pointer covers a panel that outlives this module: the handler then
                // hands back the original text.
                if (ich)
                    ich->_TranslateLanguage(&sender, text, args, neu);
            };
        }
        panel->SetUseTranslater(true);
    } else if (Komponente->metaObject()->indexOfProperty("UseTranslater") >= 0) {
        Komponente->setProperty("UseTranslater", true);
    }
    if (_Uebersetze_Komponente(Komponente, Objekt)) {
        // _Registriere_Objekt later reads this mark to tell whether the form still shows its
        // German texts.
        if (TFQuorForm_MV* f = basisFormular(Komponente))
            f->zMSSpracheFormular = SprachKz_1;
    }
}

// Loads the object's dictionary before any text is looked up, then translates the form and its
// components under the same object name. Translation goes ahead whatever the load returned; the
// caller gets that load result.
TErgebnis<> TDM_Sprache::_Uebersetze_Formular(QObject* Sender, QObject* Form, const QString& Objekt)
{
    if (!Form)
        return {};
    const QString name = objektName(Objekt);
    if (TFQuorForm_MV* f = basisFormular(Form))
        f->zMSSpracheAnwender = SprachKz_1;
    const TErgebnis<> geladen = _LadeWoerterBuch_Objekte(Sender, name);
    formularUebersetzen(Sender, Form, name);
    for (const mv::vcl::ComponentInfo& k : mv::vcl::componentsOf(Form))
        formularUebersetzen(Sender, k.object, name);
    return geladen;
}

void TDM_Sprache::_Registriere_Komponente(QObject* Komponente, const QString& Objekt)
{
    if (!Komponente)
        return;
    const QString name = objektName(Objekt);
    const QString klasse = klassenName(Komponente);
    for (const Eigenschaft& e : eigenschaften(Komponente)) {
        if (!e.wert.trimmed().isEmpty())
            _Registriere_Text(name, klasse, e.name, e.typ, e.wert);
    }
}

// Works in two calls: with Fragen set it registers nothing and returns a refusal or a question,
// and the call with Fragen false does the work.
TErgebnis<> TDM_Sprache::_Registriere_Objekt(QObject* Sender, QObject* Form, bool Fragen)
{
    if (!Form)
        return {};
    QString name = kSystem;
    if (TFQuorForm_MV* f = basisFormular(Form)) {
        name = f->className();
        // On a form in another language the displayed translations would enter the dictionary as
        // source texts.
        if (f->zMSSpracheFormular != QLatin1String("DE")) {
            if (Fragen)
                return TErgebnis<>::Abgelehnt(_GetMeldungInFremdsprache(
                    kSystem, QStringLiteral("Diese Option kann nur ausgeführt werden, wenn die Sprache auf "
                                            "Deutsch (DE) eingestellt ist.")));
            return {};
        }
    }
    if (Fragen)
        return TErgebnis<>::Rueckfrage(_GetMeldungInFremdsprache(
            kSystem, QStringLiteral("Möchten Sie dieses Formular für die mehrsprachige Anwenderoberfläche im "
                                    "Wörterbuch prüfen / registrieren?")));
    _Registriere_Komponente(Form, name);
    for (const mv::vcl::ComponentInfo& k : mv::vcl::componentsOf(Form)) {
        _Registriere_Komponente(k.object, name);
        if (qobject_cast<mv::vcl::Form*>(k.object)) {
            // An embedded form is registered again under its own name, and the first failure ends
            // the run.
            if (TErgebnis<> r = _Registriere_Objekt(Sender, k.object, false); !r)
                return r;
        }
    }
    return {};
}

// --- the editor ------------------------------------------------------------------------------

QString TDM_Sprache::_Objekt_Vorgabe(const QObject* Form)
{
    if (!Form)
        return QString();
    // Builds a quoted list such as 'TFKunde','TFAdresse', the shape the editor's
    // _Objekte_Vorbelegen takes apart. A null form gives an empty text.
    QString liste = QLatin1Char('\'') + klassenName(Form) + QLatin1Char('\'');
    for (const mv::vcl::ComponentInfo& k : mv::vcl::componentsOf(Form)) {
        if (basisFormular(k.object))
            liste += QStringLiteral(",'") + klassenName(k.object) + QLatin1Char('\'');
    }
    return liste;
}

void TDM_Sprache::_WoerterBuch_Oeffnen(QObject* Sender)
{
    // Without a handler the request is silently dropped.
    if (EditorOeffnen)
        EditorOeffnen(QString());
}

void TDM_Sprache::_WoerterBuch_Oeffnen_Objekt(QObject* Sender, QObject* Form)
{
    if (EditorOeffnen)
        EditorOeffnen(_Objekt_Vorgabe(Form));
}
