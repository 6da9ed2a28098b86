/*
 * Opens forms, lists and dialogs on behalf of callers that pass record numbers or texts and get
 * back picks, flags or the form itself. With one exception, a form is made from its class name
 * through the register, so its header is not needed here. Each procedure works through a static
 * Ziel that names the class and the values it exchanges; these objects enter themselves in a
 * shared list during static initialisation. Values travel either through program-wide strings,
 * which must be set before the form is made and are cleared afterwards, or by name into
 * properties, controls and routines. Results of a modal form have to be read before it is freed.
 */
#include "core/launcher/formularstarter.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextEdit>
#include <stdexcept>

#include "components/calendar/terminaenderung.h"
#include "core/data/dataglobal.h"
#include "core/globals.h"
#include "core/launcher/formularregister.h"
#include "platform/db/dataset.h"
#include "platform/vcl/form.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/waitcursor.h"

using mv::vcl::Form;

namespace {

// Holds the installed rights check in a function-local static, so it exists from the first use on.
// It is handed out by reference because the setter assigns through it. Until then the function
// object is empty, and calling an empty std::function throws, hence the test in rechtFehlt.
std::function<int(const QString&)>& rechtepruefung()
{
    static std::function<int(const QString&)> f;
    return f;
}

// the hourglass while a form is made; restored on every way out
using Sanduhr = mv::vcl::WaitCursor;

// the name of a program-wide hand-over string (core/globals.h)
QString stringName(const QString* text)
{
    // The lookup compares addresses, not contents, so two strings that are both empty are still
    // told apart. A new hand-over string must be entered here before a way can check it by name.
    static const std::pair<const QString*, const char*> namen[] = {
        {&Formular_Schluessel, "Formular_Schluessel"},     {&Formular_Schluessel_2, "Formular_Schluessel_2"},
        {&Formular_Schluessel_3, "Formular_Schluessel_3"}, {&Formular_Schluessel_4, "Formular_Schluessel_4"},
        {&Auswahl_Nummer, "Auswahl_Nummer"},               {&Auswahl_Name, "Auswahl_Name"},
        {&Auswahl_Zusatz, "Auswahl_Zusatz"}};
    for (const auto& [p, name] : namen)
        if (p == text)
            return QString::fromLatin1(name);
    // An unlisted address gives a null string. It matches no name of a way, so vorgesehen warns
    // with a blank name.
    return QString();
}

// The list is a function-local static because the Ziel constructors append to it during static
// initialisation; the first of them creates it. It holds plain pointers into the Ziel objects and
// owns nothing.
QList<const TUebergabeWeg*>& wegListe()
{
    static QList<const TUebergabeWeg*> l;
    return l;
}

// One way of a procedure into a form (or data module): its class, the folder
// of the subsystem that offers it and every name the procedure hands over or
// takes back. Every way is listed for the walk over the register
// (_Formularstarter_Wege). The procedure makes the form and hands its values
// through the way: a name the form's class does not declare is reported when
// the form is made, a value the form then does not take when it is handed,
// and a name missing from the way itself is a warning (the launcher's own
// tests fail on it).
class Ziel {
public:
    // Values and hand-over strings are named bare, as in "TeileNr", routines with their parameter
    // types, as in "_Seite_Setzen(QString)". The bracket is what pruefen and vorgesehen later use
    // to tell the two kinds apart, so even a routine without parameters needs its "()".
    Ziel(const char* aufrufer, const char* klasse, const char* teilsystem, std::initializer_list<const char*> namen,
         bool modul = false)
    {
        m_weg.Aufrufer = QString::fromLatin1(aufrufer);
        m_weg.Klasse = QString::fromLatin1(klasse);
        m_weg.Teilsystem = QString::fromLatin1(teilsystem);
        for (const char* n : namen)
            m_weg.Namen << QString::fromLatin1(n);
        m_weg.Modul = modul;
        // The list keeps the address of this member, so a Ziel has to stay where it was built and
        // live as long as the list is walked. That is why the ways are static objects.
        wegListe().append(&m_weg);
    }
    // A copy would not run the constructor above and would therefore be missing from the list,
    // while a moved object would leave a stale address there.
    Ziel(const Ziel&) = delete;
    Ziel& operator=(const Ziel&) = delete;

    const QString& klasse() const { return m_weg.Klasse; }
    // creates the form (owner: the main window when none) and checks the
    // way's names against its class; nullptr after the report of a class
    // this program does not contain (_Nicht_Enthalten_Melden)
    Form* erzeugen(QWidget* owner) const;
    // reports every name of the way that the form's class does not declare
    void pruefen(const Form* f) const;
    // a value the form offers by name: its property, else its control
    bool setzen(QObject* f, const char* name, const QVariant& wert) const;
    QVariant lesen(QObject* f, const char* name) const;
    // The routine is given by its bare name, while the way lists it with its signature; vorgesehen
    // bridges the two. A routine missing from the way is warned about but called all the same.
    // Results come back through a Q_RETURN_ARG among the arguments.
    template <class... Args>
    bool aufrufen(QObject* f, const char* routine, Args&&... args) const
    {
        vorgesehen(QString::fromLatin1(routine));
        return _Modul_Aufrufen(f, routine, std::forward<Args>(args)...);
    }
    // a program-wide hand-over string set for the form
    void schluessel(QString& text, const QString& wert) const
    {
        // The address of the global string leads to its name, which is then looked up in the way.
        // Nothing here clears the string again, so the caller needs an Uebergabe around it.
        vorgesehen(stringName(&text));
        text = wert;
    }
    void vorgesehen(const QString& name) const;

private:
    TUebergabeWeg m_weg;
};

// hand-over strings: set to the given values now, cleared when the scope
// ends (also after an error); an empty value clears the string at once. With
// a way, each string is one of the names it hands the form.
class Uebergabe {
public:
    // Without a way the names go unchecked. This suits strings that are merely emptied, or whose
    // way is not yet known.
    Uebergabe(std::initializer_list<std::pair<QString*, QString>> werte) : Uebergabe(nullptr, werte) {}
    Uebergabe(const Ziel& ziel, std::initializer_list<std::pair<QString*, QString>> werte)
        : Uebergabe(&ziel, werte)
    {
    }
    // The strings are emptied, not put back to what they held before. If a caller has set
    // Formular_Schluessel and then runs another procedure that hands over the same string, its own
    // value is gone afterwards.
    ~Uebergabe()
    {
        for (QString* t : m_texte)
            t->clear();
    }
    Uebergabe(const Uebergabe&) = delete;
    Uebergabe& operator=(const Uebergabe&) = delete;

private:
    // Both public constructors end here; a null way skips the check. The pointers are kept until
    // the destructor runs, so the strings must outlive the object, which the program-wide ones do.
    Uebergabe(const Ziel* ziel, std::initializer_list<std::pair<QString*, QString>> werte)
    {
        for (const auto& [text, wert] : werte) {
            if (ziel)
                ziel->vorgesehen(stringName(text));
            *text = wert;
            m_texte.append(text);
        }
    }
    QList<QString*> m_texte;
};

// frees a form when the scope ends
class Freigabe {
public:
    explicit Freigabe(Form* f) : m_f(f) {}
    // Defined further down, because it needs freigeben.
    ~Freigabe();
    Freigabe(const Freigabe&) = delete;
    Freigabe& operator=(const Freigabe&) = delete;

private:
    Form* m_f;
};

// Used before a list opens, so that no earlier pick is lying about, and again after it closes, so
// that none is left for the next reader. The choice itself is taken with gewaehlt, not from these
// strings.
void pickLeeren()
{
    Auswahl_Nummer.clear();
    Auswahl_Name.clear();
    Auswahl_Zusatz.clear();
}

// a record number as key: its decimal text when above 0, else empty
QString schluessel(int nummer)
{
    // Procedures that must pass 0 or a negative number on as text call QString::number themselves,
    // for example _Lagerauftrag_Oeffnen.
    return nummer > 0 ? QString::number(nummer) : QString();
}

// whole number of a text, 0 when it is none
int zahl(const QString& text)
{
    // " 12 " gives 12, while "12a", an empty text and a number too large for int give 0. A real
    // "0" therefore cannot be told from an unreadable text; _Kostenstellenliste_Oeffnen parses for
    // itself because it has to.
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : 0;
}

// Asks the register first, so that an unknown class ends in a report and a null pointer. Callers
// must test the result for null before they use the form directly.
Form* erzeugen(const QString& klasse, QWidget* owner)
{
    if (!Formularregister().vorhanden(klasse)) {
        _Nicht_Enthalten_Melden(klasse);
        return nullptr;
    }
    return Formularregister().erzeugen(klasse, owner ? owner : _Hauptfenster());
}

// Same steps as above, but the key travels as an argument to the register instead of through the
// program-wide strings.
Form* erzeugen(const QString& klasse, QWidget* owner, const TFormularSchluessel& schluessel)
{
    if (!Formularregister().vorhanden(klasse)) {
        _Nicht_Enthalten_Melden(klasse);
        return nullptr;
    }
    return Formularregister().erzeugen(klasse, owner ? owner : _Hauptfenster(), schluessel);
}

// Accepts null and leaves a form alone that is already being destroyed or has been released, so a
// dialog that released itself on closing is not freed a second time. The pointer must still refer
// to an existing object, since its state is asked here.
void freigeben(Form* f)
{
    if (f && !f->isDestroying() && !f->isReleased())
        f->free();
}

// A null form is fine, because freigeben tests for it.
Freigabe::~Freigabe()
{
    freigeben(m_f);
}

// a value by name into the form's property, else into its control
bool wertSetzen(QObject* f, const char* name, const QVariant& wert)
{
    // Declared properties win over a control of the same name. The test has to come first:
    // setProperty on an undeclared name would attach a dynamic property to the form and the value
    // would go unnoticed. A declared property that cannot take the value gives false as well.
    if (f->metaObject()->indexOfProperty(name) >= 0)
        return f->setProperty(name, wert);
    // The search goes by object name through the whole tree of child widgets, not just the direct
    // children.
    QWidget* w = f->findChild<QWidget*>(QString::fromLatin1(name));
    if (!w)
        return false;
    // The kind of control decides how the variant is converted. A QDateEdit is served by the
    // QDateTimeEdit branch, since it derives from that class; a plain date then counts as
    // midnight. A control of a kind not listed here gives false, which setzen reports like a
    // missing name.
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(wert.toString());
    else if (auto* c = qobject_cast<QComboBox*>(w)) {
        // An int selects by position, anything else by text: 2 picks the third entry, whereas the
        // text "2" looks for an entry of that wording.
        if (wert.typeId() == QMetaType::Int)
            c->setCurrentIndex(wert.toInt());
        else
            c->setCurrentText(wert.toString());
    } else if (auto* b = qobject_cast<QAbstractButton*>(w))
        b->setChecked(wert.toBool());
    else if (auto* s = qobject_cast<QSpinBox*>(w))
        s->setValue(wert.toInt());
    else if (auto* d = qobject_cast<QDoubleSpinBox*>(w))
        d->setValue(wert.toDouble());
    else if (auto* de = qobject_cast<QDateTimeEdit*>(w))
        de->setDateTime(wert.toDateTime());
    else if (auto* m = qobject_cast<QPlainTextEdit*>(w))
        m->setPlainText(wert.toString());
    else if (auto* t = qobject_cast<QTextEdit*>(w))
        t->setPlainText(wert.toString());
    else if (auto* l = qobject_cast<QLabel*>(w))
        l->setText(wert.toString());
    else
        return false;
    return true;
}

// a value by name from the form's property, else from its control; false
// when it has neither
bool wertLesen(QObject* f, const char* name, QVariant& wert)
{
    // The same precedence as in wertSetzen, so a value is read back from the place it was written
    // to.
    if (f->metaObject()->indexOfProperty(name) >= 0) {
        wert = f->property(name);
        return true;
    }
    // The result may be null. qobject_cast turns null into null, so the chain falls through to the
    // final false without a test of its own.
    QWidget* w = f->findChild<QWidget*>(QString::fromLatin1(name));
    // Fewer kinds of control can be read than set: labels and the multi-line editors are missing
    // here, so a form must offer such a text as a property. A combo box gives its position even if
    // it was set by text.
    if (auto* e = qobject_cast<QLineEdit*>(w))
        wert = e->text();
    else if (auto* c = qobject_cast<QComboBox*>(w))
        wert = c->currentIndex();
    else if (auto* b = qobject_cast<QAbstractButton*>(w))
        wert = b->isChecked();
    else if (auto* s = qobject_cast<QSpinBox*>(w))
        wert = s->value();
    else if (auto* d = qobject_cast<QDoubleSpinBox*>(w))
        wert = d->value();
    else if (auto* de = qobject_cast<QDateTimeEdit*>(w))
        wert = de->dateTime();
    else
        return false;
    return true;
}

// The form is returned even when names were reported as missing, so one undeclared name does not
// keep it from opening. Later calls for that name are then reported again where they happen.
Form* Ziel::erzeugen(QWidget* owner) const
{
    // The leading :: is needed, since the member of the same name hides the free function inside
    // the class.
    Form* f = ::erzeugen(m_weg.Klasse, owner);
    pruefen(f);
    return f;
}

void Ziel::pruefen(const Form* f) const
{
    // A class that could not be made has been reported already, so there is nothing left to check.
    if (!f)
        return;
    // Entries with a bracket are routines and are reported under their bare name:
    // "_Seite_Setzen(QString)" has its bracket at position 13, and the first 13 characters are
    // "_Seite_Setzen". The others are reported as values not handed over.
    for (const QString& name : Formularregister().nichtErklaert(m_weg.Klasse, m_weg.Namen)) {
        const int klammer = name.indexOf(QLatin1Char('('));
        if (klammer >= 0)
            _Routine_Fehlt_Melden(f, name.left(klammer).toLatin1().constData());
        else
            _Uebergabe_Fehlt_Melden(f, name);
    }
}

// The way is checked before the form is tested, so a name forgotten in it is noticed even when no
// form came about. A null form gives false without a further report.
bool Ziel::setzen(QObject* f, const char* name, const QVariant& wert) const
{
    vorgesehen(QString::fromLatin1(name));
    if (!f)
        return false;
    if (!wertSetzen(f, name, wert)) {
        _Uebergabe_Fehlt_Melden(f, QString::fromLatin1(name));
        return false;
    }
    return true;
}

// If the value cannot be read, an invalid variant comes back after the report. Callers convert it
// straight away and then get 0, false or an empty text, which several of them treat as "nothing
// chosen".
QVariant Ziel::lesen(QObject* f, const char* name) const
{
    vorgesehen(QString::fromLatin1(name));
    if (!f)
        return {};
    QVariant wert;
    if (!wertLesen(f, name, wert))
        _Uebergabe_Fehlt_Melden(f, QString::fromLatin1(name));
    return wert;
}

void Ziel::vorgesehen(const QString& name) const
{
    // A name fits if it is equal to an entry or is the part before its bracket. "_Filter_Setzen"
    // fits "_Filter_Setzen(QString,QString,int)", but "_Filter" does not, since an underscore
    // follows it. The at() stays in range because an entry that starts with the name without being
    // equal to it must be longer.
    for (const QString& n : m_weg.Namen)
        if (n == name || (n.startsWith(name) && n.at(name.size()) == QLatin1Char('(')))
            return;
    // This is a warning and nothing more; the hand-over goes on.
    qWarning("Formularstarter: %s übergibt %s an %s, ohne es auf seinem Weg zu nennen", qUtf8Printable(m_weg.Aufrufer),
             qUtf8Printable(name), qUtf8Printable(m_weg.Klasse));
}

// shows a form by show flag and mode (0 plainly, 1 modally)
void zeigen(Form* f, bool anzeigen, int modus)
{
    // With the show flag off the form exists but stays hidden. Nothing is freed here in either
    // case.
    if (!f || !anzeigen)
        return;
    // Modal showing returns after the form has closed, plain showing at once. A mode other than 0
    // or 1 shows nothing.
    if (modus == 0)
        f->show();
    else if (modus == 1)
        f->showModal();
}

// family 1: key, create, show, clear the key; a second part when the way
// hands one
Form* oeffnen(const Ziel& ziel, const QString& schluessel1, QWidget* owner = nullptr, const QString& schluessel2 = {})
{
    Sanduhr s;
    // The key has to be in place before the form is made and lasts until this function returns. A
    // form must therefore have taken it by the end of show(); later the string is empty.
    Uebergabe u(ziel, {{&Formular_Schluessel, schluessel1}});
    // The second part is checked against the way when there is one. The block below sets the
    // string without a way, otherwise each form with a single key would cause a warning about
    // names it was never meant to get.
    if (!schluessel2.isEmpty())
        ziel.vorgesehen(QStringLiteral("Formular_Schluessel_2"));
    // no part left by another caller reaches the form
    Uebergabe leer{{&Formular_Schluessel_2, schluessel2}, {&Formular_Schluessel_3, {}}, {&Formular_Schluessel_4, {}}};
    Form* f = ziel.erzeugen(owner);
    if (f)
        f->show();
    // The local objects are destroyed in reverse order on return, so the strings are emptied first
    // and the cursor goes back last.
    return f;
}

// family 4: a modal list; the pick strings, or empty
struct Pick {
    QString nummer, name, zusatz;
};
// what the list handed back: its choice (formuebergabe.h), or empty
Pick gewaehlt(const Form* f)
{
    // A choice counts if the form says that one was made, not because its number is filled. The
    // texts are copied, so the result stays valid once the form is freed.
    const TAuswahl a = _Auswahl_Von(f);
    if (a.Gewaehlt)
        return {a.Nummer, a.Name, a.Zusatz};
    return {};
}
// `vorher` runs on the created form before it is shown, `nachher` after it
// closed, before it is freed
Pick listeAuswaehlen(const Ziel& ziel, const std::function<void(Form*)>& vorher = {},
                     const std::function<void(Form*)>& nachher = {})
{
    // Clears the pick strings, makes the list, runs it modally, takes the choice and frees it. The
    // result is empty both when the list was left without a choice and when it could not be made,
    // so callers simply test the number.
    pickLeeren();
    Pick p;
    {
        Sanduhr s;
        Form* f = ziel.erzeugen(nullptr);
        if (!f)
            return p;
        if (vorher)
            vorher(f);
        // The list runs while the wait cursor object is still alive, so it is shown through that
        // object instead of by a direct showModal().
        s.modal(f);
        // The choice and whatever `nachher` reads must be fetched before the form is freed below.
        p = gewaehlt(f);
        if (nachher)
            nachher(f);
        freigeben(f);
    }
    pickLeeren();
    return p;
}

// a single-instance list: the living one shown again, else a new one
Form* einzelListe(const Ziel& ziel, bool& erzeugt)
{
    // The flag belongs to the caller and is program-wide. Procedures that pass the same flag and
    // class share one list, as _Artikelliste_Oeffnen and _Artikelliste_Auswahl_Daten do. If the
    // flag is set but the register has no living instance, a new list is made.
    Form* f = erzeugt ? Formularregister().letzteInstanz(ziel.klasse()) : nullptr;
    if (f) {
        // The living list may have been made through another way with other names, so it is
        // checked against this one too.
        ziel.pruefen(f);
        return f;
    }
    // When the class is missing, the flag keeps its value and the caller gets null.
    f = ziel.erzeugen(nullptr);
    if (f)
        erzeugt = true;
    return f;
}

// Only the answer 2 blocks. Other answers, and a program in which no check was installed, let the
// form open. The message has been shown by the time true comes back, so the caller just returns.
bool rechtFehlt(const QString& komponente)
{
    if (rechtepruefung() && rechtepruefung()(komponente) == 2) {
        mv::vcl::messageDlg(QStringLiteral("Ihnen fehlen die Rechte um dieses Formular zu öffnen."),
                            mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return true;
    }
    return false;
}

// a modal dialog that the procedure frees
int modalFrei(Form* f)
{
    // The guard comes before the null test, which it tolerates. The result of showModal() is
    // computed before the guard frees the form, so it survives.
    Freigabe frei(f);
    return f ? f->showModal() : mv::vcl::mrNone;
}

} // namespace

// Gives copies, so the caller can keep or change them without touching the ways. They stand in the
// order in which the ways are defined below.
QList<TUebergabeWeg> _Formularstarter_Wege()
{
    QList<TUebergabeWeg> l;
    for (const TUebergabeWeg* w : wegListe())
        l << *w;
    return l;
}

// Replaces the former check. Passing an empty function removes it, after which rechtFehlt lets
// everything through.
void _Launcher_Rechtepruefung_Setzen(std::function<int(const QString&)> pruefung)
{
    rechtepruefung() = std::move(pruefung);
}

// Besides answering, this shows the message to the user when the right is missing, so it is not
// suited to a silent query.
bool _Launcher_Recht_Fehlt(const QString& Komponente)
{
    return rechtFehlt(Komponente);
}

// Asked anew on each call instead of being stored, so a form made later gets the main form of that
// moment as its owner.
QWidget* _Hauptfenster()
{
    return mv::vcl::Screen::instance().mainForm();
}

namespace {

// shows a form made for the main menu or a caller: non-modally, or modally
// and freed afterwards (nullptr then)
Form* oeffnen(Form* f, bool Modal)
{
    // A class that could not be made comes in as null and goes out as null.
    if (!f)
        return nullptr;
    // The form no longer exists after modalFrei, so its address must not reach the caller.
    if (Modal) {
        modalFrei(f);
        return nullptr;
    }
    f->show();
    return f;
}

} // namespace

// Opens a class given by name without a way, so no names are checked. A null result means either
// that the class is missing or that the form ran modally and is gone; the two cannot be told apart
// here.
Form* _Formular_Oeffnen(const QString& Klasse, bool Modal, QWidget* Owner)
{
    Form* f = nullptr;
    {
        // The inner block ends the hourglass before the form is shown; otherwise a modal form
        // would run its whole time under it.
        Sanduhr s;
        f = erzeugen(Klasse, Owner);
    }
    return oeffnen(f, Modal);
}

// Same course as the overload above, with the key handed to the register together with the class.
Form* _Formular_Oeffnen(const QString& Klasse, bool Modal, QWidget* Owner, const TFormularSchluessel& Schluessel)
{
    Form* f = nullptr;
    {
        Sanduhr s;
        f = erzeugen(Klasse, Owner, Schluessel);
    }
    return oeffnen(f, Modal);
}

// --- record forms ----------------------------------------------------------------------

static const Ziel Weg_Auftrag{"_Auftrag_Oeffnen", "TFAuftrag", "orders", {"Formular_Schluessel"}};
static const Ziel Weg_Angebot{"_Angebot_Oeffnen", "TFAngebot", "quotations", {"Formular_Schluessel"}};
static const Ziel Weg_Rechnung{"_Rechnung_Oeffnen", "TFRechnung", "invoicing", {"Formular_Schluessel"}};
static const Ziel Weg_Kunde{"_Kunde_Oeffnen", "TFKunden", "partners", {"Formular_Schluessel"}};
// The way carries the name of the procedure that does the work; _Artikel_Oeffnen merely calls it.
static const Ziel Weg_Artikel{"_Artikel_Oeffnen_Mit_Owner", "TFArtikel", "articles", {"Formular_Schluessel"}};
static const Ziel Weg_Material{"_Material_Oeffnen", "TFMatstamm", "articles", {"Formular_Schluessel"}};
static const Ziel Weg_Lieferant{"_Lieferant_Oeffnen", "TFLieferst", "partners", {"Formular_Schluessel"}};
static const Ziel Weg_Lieferschein{"_Lieferschein_Oeffnen", "TFLieferschein_Kunde", "shipping",
                                   {"Formular_Schluessel"}};
static const Ziel Weg_Lagerauftrag{"_Lagerauftrag_Oeffnen", "TFLagerAuf", "disposition", {"Formular_Schluessel"}};
static const Ziel Weg_Personal{"_Personal_Oeffnen", "TFPersonal", "partners", {"Formular_Schluessel"}};
static const Ziel Weg_Kostenstelle{"_Kostenstelle_Oeffnen", "TFKostenst", "partners", {"Formular_Schluessel"}};
static const Ziel Weg_TopsAuftrag{"_TopsAuftrag_Oeffnen", "TFTopsAuftrag", "interfaces", {"Formular_Schluessel"}};
static const Ziel Weg_VkArtikel{"_VkArtikel_Oeffnen", "TFVkArtikel", "quotations", {"Formular_Schluessel"}};
static const Ziel Weg_Bestellung{"_Bestellung_Oeffnen", "TFBestell", "purchasing", {"Formular_Schluessel"}};
// Two key parts, because _Lager_Oeffnen passes the kind of part besides its number.
static const Ziel Weg_Lager{"_Lager_Oeffnen", "TFLager", "stock", {"Formular_Schluessel", "Formular_Schluessel_2"}};
static const Ziel Weg_Kundenauftraege_In_Fertigung{"_Kundenauftraege_In_Fertigung_Oeffnen", "TFKundAuf_in_Fertigung",
                                                   "orders", {"Formular_Schluessel"}};
static const Ziel Weg_Auftrag_Teilestatus{"_Auftrag_Teilestatus_Oeffnen", "TFAuftrag_Teilestatus", "orders",
                                          {"Formular_Schluessel", "Formular_Schluessel_2"}};
// This way leads to a data module, marked by the final true. It is not made through erzeugen;
// _Disposition_Oeffnen fetches it from the register and calls the one routine named here.
static const Ziel Weg_Disposition_Auftragstyp{"_Disposition_Oeffnen", "T_dataAuftrag", "orders",
                                              {"_Auftragstyp_Holen(int)"}, true};
// _Disposition_Oeffnen has two target forms and so two ways. This one takes two key parts, the
// next one four.
static const Ziel Weg_Disposition{"_Disposition_Oeffnen", "TFDisposition", "disposition",
                                  {"Formular_Schluessel", "Formular_Schluessel_2"}};
static const Ziel Weg_DispoAuftrag{"_Disposition_Oeffnen", "TFDispoAuftrag", "disposition",
                                   {"Formular_Schluessel", "Formular_Schluessel_2", "Formular_Schluessel_3",
                                    "Formular_Schluessel_4"}};

// A number of 0 or less still opens the form, with an empty key. The procedures below that use
// schluessel() behave alike.
void _Auftrag_Oeffnen(int AuftragNr) { oeffnen(Weg_Auftrag, schluessel(AuftragNr)); }

// Unlike the version with a number, a blank text opens nothing. The text is trimmed for the test
// alone and reaches the form as it was given.
void _Auftrag_Oeffnen_Text(const QString& AuftragNr)
{
    if (AuftragNr.trimmed().isEmpty())
        return;
    oeffnen(Weg_Auftrag, AuftragNr);
}

void _Angebot_Oeffnen(int AngebotNr) { oeffnen(Weg_Angebot, schluessel(AngebotNr)); }
void _Rechnung_Oeffnen(int RechnungNr) { oeffnen(Weg_Rechnung, schluessel(RechnungNr)); }
void _Kunde_Oeffnen(int KundenNr) { oeffnen(Weg_Kunde, schluessel(KundenNr)); }
// An empty text is not held back here: the form opens with an empty key. _Kunde_Oeffnen_Mit_Owner
// returns in that case.
void _Kunde_Oeffnen_Text(const QString& KundenNr) { oeffnen(Weg_Kunde, KundenNr); }

void _Kunde_Oeffnen_Mit_Owner(QWidget* Owner, const QString& KundenNr)
{
    if (KundenNr.trimmed().isEmpty())
        return;
    oeffnen(Weg_Kunde, KundenNr, Owner);
}

void _Artikel_Oeffnen(const QString& ArtikelNr, int Links, int Oben)
{
    _Artikel_Oeffnen_Mit_Owner(nullptr, ArtikelNr, Links, Oben);
}

// A blank article number opens nothing, and a negative Links leaves the form where it appeared.
void _Artikel_Oeffnen_Mit_Owner(QWidget* Owner, const QString& ArtikelNr, int Links, int Oben)
{
    if (ArtikelNr.trimmed().isEmpty())
        return;
    Form* f = oeffnen(Weg_Artikel, ArtikelNr, Owner);
    // The two values are offsets from the form's present place, not screen positions. A form at
    // (100, 50) with Links 20 and Oben -1 ends at (120, 50), since a negative Oben counts as 0.
    // Its size does not change.
    if (f && Links >= 0)
        f->setBounds(f->bounds().translated(Links, Oben < 0 ? 0 : Oben));
}

void _Material_Oeffnen(int MaterialNr) { oeffnen(Weg_Material, schluessel(MaterialNr)); }
// The form is returned for further use by the caller and is null when the class is missing.
Form* _Material_Oeffnen_Text(const QString& MaterialNr) { return oeffnen(Weg_Material, MaterialNr); }
Form* _Lieferant_Oeffnen(const QString& LiefNr) { return oeffnen(Weg_Lieferant, LiefNr); }
void _Lieferschein_Oeffnen(int LieferscheinNr) { oeffnen(Weg_Lieferschein, schluessel(LieferscheinNr)); }
// The number is passed as it stands, so 0 becomes the key "0" and not an empty one as with
// schluessel().
void _Lagerauftrag_Oeffnen(int FertigungsNr) { oeffnen(Weg_Lagerauftrag, QString::number(FertigungsNr)); }

void _Personal_Oeffnen(int PersonalNr)
{
    // The right is asked before anything is made, so a refused user leaves no form behind.
    if (rechtFehlt(QStringLiteral("FPersonal")))
        return;
    oeffnen(Weg_Personal, schluessel(PersonalNr));
}

void _Kostenstelle_Oeffnen(int KostenstNr) { oeffnen(Weg_Kostenstelle, schluessel(KostenstNr)); }
void _TopsAuftrag_Oeffnen(int TopsNr) { oeffnen(Weg_TopsAuftrag, schluessel(TopsNr)); }
void _VkArtikel_Oeffnen(const QString& VkArtikelNr) { oeffnen(Weg_VkArtikel, VkArtikelNr); }
void _Bestellung_Oeffnen(int BestellNr) { oeffnen(Weg_Bestellung, schluessel(BestellNr)); }

// An empty TeileArt is allowed: the second key string is then simply empty.
void _Lager_Oeffnen(const QString& TeileNr, const QString& TeileArt)
{
    oeffnen(Weg_Lager, TeileNr, nullptr, TeileArt);
}

void _Kundenauftraege_In_Fertigung_Oeffnen(const QString& ArtikelNr)
{
    oeffnen(Weg_Kundenauftraege_In_Fertigung, ArtikelNr);
}

// Both numbers go over as text even when they are 0, because 0 need not mean "none" here.
void _Auftrag_Teilestatus_Oeffnen(int AuftragNr, int AufPos)
{
    oeffnen(Weg_Auftrag_Teilestatus, QString::number(AuftragNr), nullptr, QString::number(AufPos));
}

// Picks one of two forms by Gesamt and fills its keys, after asking the order module for the kind
// of order. For 1001, 2, 0 with Flag set and Gesamt off, the keys are "1001", "2", "J" and "-1".
void _Disposition_Oeffnen(int AuftragNr, int AufPos, int FertigungsNr, bool Flag, bool Gesamt)
{
    Sanduhr s;
    // all four keys go on every way out: the form made has its key bound
    Uebergabe u{{&Formular_Schluessel, {}},
                {&Formular_Schluessel_2, {}},
                {&Formular_Schluessel_3, {}},
                {&Formular_Schluessel_4, {}}};
    // Stays empty if the routine delivers nothing. The comparison below then fails and the form
    // opens as for an ordinary order.
    QString typ;
    Weg_Disposition_Auftragstyp.aufrufen(Formularregister().modul(QStringLiteral("T_dataAuftrag")),
                                         "_Auftragstyp_Holen", Q_RETURN_ARG(QString, typ), Q_ARG(int, AuftragNr));
    // For this kind of order nothing is opened. The keys are still empty at this point, and u
    // clears them anyway.
    if (typ == QLatin1String("Lieferplanauftrag"))
        return;
    // The keys are set through the chosen way rather than through u, so their names are checked
    // against the form that really receives them.
    const Ziel& ziel = Gesamt ? Weg_Disposition : Weg_DispoAuftrag;
    ziel.schluessel(Formular_Schluessel, QString::number(AuftragNr));
    ziel.schluessel(Formular_Schluessel_2, QString::number(AufPos));
    // The larger view does not name the third and fourth part, so they stay empty for it.
    if (!Gesamt) {
        ziel.schluessel(Formular_Schluessel_3, Flag ? QStringLiteral("J") : QStringLiteral("N"));
        ziel.schluessel(Formular_Schluessel_4, FertigungsNr > 0 ? QString::number(FertigungsNr) : QStringLiteral("-1"));
    }
    Form* f = ziel.erzeugen(nullptr);
    if (f)
        f->show();
}

// --- overviews -----------------------------------------------------------------------------

static const Ziel Weg_Zolltarifnummern{"_Zolltarifnummern_Oeffnen", "TFZolltarifnummern", "admin", {}};
static const Ziel Weg_Zolltarifnummern_Warengruppen{"_Zolltarifnummern_Warengruppen_Oeffnen",
                                                    "TFZolltarifnummernArtikelGruppen", "articles", {}};
static const Ziel Weg_Kostenstellen{"_Kostenstellen_Oeffnen", "TFKostenst", "partners", {}};
static const Ziel Weg_Systemeinstellungen{"_Systemeinstellungen_Oeffnen", "TFSystemEinstellung", "admin", {}};
static const Ziel Weg_QS_Berichte{"_QS_Berichte_Uebersicht_Oeffnen", "TFQSBerichteUebersicht", "quality", {}};
static const Ziel Weg_QS_Bericht{"_QS_Bericht_Oeffnen", "TFQS_Bericht", "quality", {"Formular_Schluessel"}};
static const Ziel Weg_Ladungstraeger{"_Ladungstraeger_Oeffnen", "TFPalettenart", "shipping", {}};
static const Ziel Weg_EDI_Gesamtansicht{"_EDI_Gesamtansicht_Oeffnen", "TFEDI_Haupt", "interfaces", {"Eintrag"}};
static const Ziel Weg_EDI_Ladungstraeger_Zuordnung{"_EDI_Ladungstraeger_Zuordnung_Oeffnen",
                                                   "TFEDI_LadungsraegerZuordnung", "interfaces",
                                                   {"_Filter_Setzen(QString,QString,int)"}};
// Values and routines are mixed here: bare entries are set with setzen, those with a bracket are
// called with aufrufen. "BtAktualisierenClick()" stands for triggering the refresh.
static const Ziel Weg_Reservierungen{"_Reservierungen_Oeffnen",
                                     "TFReservierungen",
                                     "stock",
                                     {"_Sortierung_Setzen(QString)", "TeileArtIndex", "StatusIndex", "TeileNr",
                                      "AuftragNr", "AufPos", "BisDatum", "BtAktualisierenClick()"}};
static const Ziel Weg_Angebotsuebersicht{"_Angebotsuebersicht_Oeffnen", "TFAngebotUebersicht", "quotations",
                                         {"VonDatum", "KundenNr", "BtAktualisierenClick()"}};
static const Ziel Weg_Fertigungsuebersicht{"_Fertigungsuebersicht_Oeffnen", "TFFertigungsuebersicht2", "planning",
                                           {"AuftragNr"}};
static const Ziel Weg_ForeCast_Stamm{"_ForeCast_Stamm_Oeffnen", "TFForeCast_Stamm", "disposition",
                                     {"ArtikelNr", "_Artikel_Laden()"}};
static const Ziel Weg_Bestelluebersicht{"_Bestelluebersicht_Oeffnen", "TFOffBest", "purchasing",
                                        {"TeileNr", "BtStartenClick()"}};
static const Ziel Weg_Anforderungen{"_Anforderungen_Oeffnen", "TFAnforderung", "purchasing",
                                    {"TeileNr", "_Set_Anforderungsstatus(int)", "BtStartenClick()"}};
static const Ziel Weg_Umsatzauswertung{"_Umsatzauswertung_Oeffnen", "TFUmsatz", "controlling",
                                       {"Formular_Schluessel", "Formular_Schluessel_2", "Formular_Schluessel_3"}};
static const Ziel Weg_Nachkalkulation{"_Nachkalkulation_Auftrag_Oeffnen",
                                      "TFNkKundenauftrag",
                                      "controlling",
                                      {"Formular_Schluessel", "Formular_Schluessel_2", "AuftragNr", "AufPos",
                                       "ArtikelNr", "LieferDatumVon", "LieferDatumBis"}};
static const Ziel Weg_Lageruebersicht{"_Lageruebersicht_Oeffnen", "TFLagerUebersicht", "stock",
                                      {"Nummer_1", "Nummer_2", "_Seite_Setzen(QString)"}};
static const Ziel Weg_Auftragsuebersicht_Kunde{"_Auftragsuebersicht_Kunde_Oeffnen", "TFOffKundAuf2", "orders",
                                               {"_Kunde_Filter_Setzen(QString)", "cbStatus", "BtStartenClick()"}};
static const Ziel Weg_Verkaufsdisposition{"_Verkaufsdisposition_Oeffnen", "TFDispoVerkauf", "disposition",
                                          {"Titel", "Positionswerte"}};
static const Ziel Weg_Kundenauftrag_Lagerbuchung{"_Kundenauftrag_Lagerbuchung_Oeffnen",
                                                 "TFKAufLagerbuchen",
                                                 "stock",
                                                 {"AuftragNr", "AuftragPos", "AuftragsArt", "TeileNr", "Menge_Offen",
                                                  "Menge_Auftrag", "Erledigt", "Menge_Gebucht"}};
static const Ziel Weg_Materialverbrauch{"_Materialverbrauch_Oeffnen", "TFMatAbbuchen", "stock",
                                        {"AuftragNr", "AuftragPos"}};
static const Ziel Weg_GeoDatei{"_GeoDatei_Anzeigen", "TGeoFileF", "articles", {"GeoDatei", "ArtikelNr", "FormShow()"}};

// The answer is true even if the form could not be made; that case is reported on creation and
// zeigen ignores the null pointer. The next procedures of this kind do the same.
bool _Zolltarifnummern_Oeffnen(QWidget* Owner, bool Anzeigen)
{
    zeigen(Weg_Zolltarifnummern.erzeugen(Owner), Anzeigen, 0);
    return true;
}

bool _Zolltarifnummern_Warengruppen_Oeffnen(QWidget* Owner, bool Anzeigen)
{
    zeigen(Weg_Zolltarifnummern_Warengruppen.erzeugen(Owner), Anzeigen, 0);
    return true;
}

bool _Kostenstellen_Oeffnen(QWidget* Owner, bool Anzeigen)
{
    zeigen(Weg_Kostenstellen.erzeugen(Owner), Anzeigen, 0);
    return true;
}

// The owner passed in is ignored; the form belongs to the main window.
bool _Systemeinstellungen_Oeffnen(QWidget*, bool Anzeigen)
{
    zeigen(Weg_Systemeinstellungen.erzeugen(nullptr), Anzeigen, 0);
    return true;
}

// For callers that do not need the form; its address is dropped.
bool _QS_Berichte_Oeffnen(QWidget* Owner, bool Anzeigen)
{
    Form* f = nullptr;
    return _QS_Berichte_Uebersicht_Oeffnen(Owner, Anzeigen, f);
}

// Formular receives the form, or null if the class is missing. The answer is true in both cases,
// so the pointer is what has to be tested.
bool _QS_Berichte_Uebersicht_Oeffnen(QWidget* Owner, bool Anzeigen, Form*& Formular)
{
    Formular = Weg_QS_Berichte.erzeugen(Owner);
    zeigen(Formular, Anzeigen, 0);
    return true;
}

bool _QS_Bericht_Oeffnen(int BerichtNr)
{
    // False stands for an invalid number and for nothing else; once the number is accepted the
    // answer is true, whether or not a form came about.
    if (BerichtNr < 1)
        return false;
    Sanduhr s;
    Uebergabe u(Weg_QS_Bericht, {{&Formular_Schluessel, QString::number(BerichtNr)}});
    if (Form* f = Weg_QS_Bericht.erzeugen(nullptr))
        f->show();
    return true;
}

void _Ladungstraeger_Oeffnen()
{
    if (Form* f = Weg_Ladungstraeger.erzeugen(nullptr))
        f->show();
}

void _EDI_Gesamtansicht_Oeffnen(QWidget* Owner, const QString& Eintrag)
{
    Sanduhr s;
    Form* f = Weg_EDI_Gesamtansicht.erzeugen(Owner);
    if (!f)
        return;
    // The entry is set before the form is shown, so it is in place when the form appears.
    Weg_EDI_Gesamtansicht.setzen(f, "Eintrag", Eintrag);
    f->show();
}

void _EDI_Ladungstraeger_Zuordnung_Oeffnen(const QString& ArtikelNr, const QString& KundenNr, int Art)
{
    Sanduhr s;
    const Ziel& z = Weg_EDI_Ladungstraeger_Zuordnung;
    Form* f = z.erzeugen(nullptr);
    if (!f)
        return;
    // Here the form is shown first and then filtered.
    f->show();
    z.aufrufen(f, "_Filter_Setzen", Q_ARG(QString, ArtikelNr), Q_ARG(QString, KundenNr), Q_ARG(int, Art));
}

// Sets those filters that were given, shows the form and refreshes it if there was at least one.
// The answer is 1 in either case, also when the form could not be made.
int _Reservierungen_Oeffnen(const QString& Sortierung, int TeileArtIndex, int StatusIndex, const QString& TeileNr,
                            int AuftragNr, int AufPos)
{
    Sanduhr s;
    const Ziel& z = Weg_Reservierungen;
    Form* f = z.erzeugen(nullptr);
    if (!f)
        return 1;
    z.aufrufen(f, "_Sortierung_Setzen", Q_ARG(QString, Sortierung));
    // Remembers whether a condition was set. Zeros, negative numbers and an empty text count as
    // not given, so index 0 cannot be requested explicitly.
    bool filter = false;
    if (TeileArtIndex > 0) {
        z.setzen(f, "TeileArtIndex", TeileArtIndex);
        filter = true;
    }
    if (StatusIndex > 0) {
        z.setzen(f, "StatusIndex", StatusIndex);
        filter = true;
    }
    if (!TeileNr.isEmpty()) {
        z.setzen(f, "TeileNr", TeileNr);
        filter = true;
    }
    if (AuftragNr > 0) {
        z.setzen(f, "AuftragNr", AuftragNr);
        filter = true;
    }
    if (AufPos > 0) {
        z.setzen(f, "AufPos", AufPos);
        filter = true;
    }
    // Without a condition the list is limited to entries up to the present moment. With just
    // AuftragNr 500 given, BisDatum stays as the form has it.
    if (!filter)
        z.setzen(f, "BisDatum", QDateTime::currentDateTime());
    f->show();
    // The refresh has to follow the filters. Without any of them it is left out.
    if (filter)
        z.aufrufen(f, "BtAktualisierenClick");
    return 1;
}

void _Angebotsuebersicht_Oeffnen(int KundenNr)
{
    Sanduhr s;
    const Ziel& z = Weg_Angebotsuebersicht;
    Form* f = z.erzeugen(nullptr);
    if (!f)
        return;
    // Without a customer the list covers the last 30 days; with one, the form's own start date is
    // kept and the customer is the limit.
    if (KundenNr < 1)
        z.setzen(f, "VonDatum", QDate::currentDate().addDays(-30));
    else
        z.setzen(f, "KundenNr", KundenNr);
    f->show();
    z.aufrufen(f, "BtAktualisierenClick");
}

void _Fertigungsuebersicht_Oeffnen(int AuftragNr)
{
    Sanduhr s;
    Form* f = Weg_Fertigungsuebersicht.erzeugen(nullptr);
    if (!f)
        return;
    // For 0 or less the form opens without an order filled in.
    if (AuftragNr > 0)
        Weg_Fertigungsuebersicht.setzen(f, "AuftragNr", AuftragNr);
    f->show();
}

void _ForeCast_Stamm_Oeffnen(const QString& ArtikelNr)
{
    Sanduhr s;
    const Ziel& z = Weg_ForeCast_Stamm;
    Form* f = z.erzeugen(nullptr);
    if (!f)
        return;
    // The number must be in place before the loading routine runs, since that takes no argument.
    z.setzen(f, "ArtikelNr", ArtikelNr);
    z.aufrufen(f, "_Artikel_Laden");
    f->show();
}

void _Bestelluebersicht_Oeffnen(const QString& TeileNummern)
{
    Sanduhr s;
    const Ziel& z = Weg_Bestelluebersicht;
    Form* f = z.erzeugen(nullptr);
    if (!f)
        return;
    // An empty text leaves the form's own value alone. The search below runs all the same.
    if (!TeileNummern.isEmpty())
        z.setzen(f, "TeileNr", TeileNummern);
    f->show();
    z.aufrufen(f, "BtStartenClick");
}

void _Anforderungen_Oeffnen(const QString& TeileNr, int StatusIndex)
{
    Sanduhr s;
    const Ziel& z = Weg_Anforderungen;
    Form* f = z.erzeugen(nullptr);
    if (!f)
        return;
    // The part number is written even when it is empty, and both conditions must be set before the
    // search is started. Unlike in the procedure above, the search runs before the form is shown.
    z.setzen(f, "TeileNr", TeileNr);
    z.aufrufen(f, "_Set_Anforderungsstatus", Q_ARG(int, StatusIndex));
    z.aufrufen(f, "BtStartenClick");
    f->show();
}

void _Umsatzauswertung_Oeffnen(const QString& Text1, const QString& Text2, int Zahl)
{
    // The form is not opened as long as the global data module does not exist.
    if (!_dataGlobal)
        return;
    Sanduhr s;
    // All three parts are text; Zahl goes over in decimal form, 0 as "0". They last until the
    // procedure returns, hence past show().
    Uebergabe u(Weg_Umsatzauswertung, {{&Formular_Schluessel, Text1},
                                       {&Formular_Schluessel_2, Text2},
                                       {&Formular_Schluessel_3, QString::number(Zahl)}});
    if (Form* f = Weg_Umsatzauswertung.erzeugen(nullptr))
        f->show();
}

void _Nachkalkulation_Auftrag_Oeffnen(int AuftragNr, int AufPos, const QString& ArtikelNr)
{
    Sanduhr s;
    const Ziel& z = Weg_Nachkalkulation;
    // The keys are set whatever their value, so a call without an order hands over "0" and "0".
    // The visible fields are filled separately after show().
    Uebergabe u(z, {{&Formular_Schluessel, QString::number(AuftragNr)},
                    {&Formular_Schluessel_2, QString::number(AufPos)}});
    Form* f = z.erzeugen(nullptr);
    if (!f)
        return;
    f->show();
    // The branch asks for "not 0", the lines inside for "above 0". Values without any condition
    // lead to the date range of the last 14 days instead.
    if (AuftragNr != 0 || AufPos != 0 || !ArtikelNr.isEmpty()) {
        if (AuftragNr > 0)
            z.setzen(f, "AuftragNr", AuftragNr);
        if (AufPos > 0)
            z.setzen(f, "AufPos", AufPos);
        if (!ArtikelNr.isEmpty())
            z.setzen(f, "ArtikelNr", ArtikelNr.trimmed());
    } else {
        z.setzen(f, "LieferDatumVon", QDate::currentDate().addDays(-14));
        z.setzen(f, "LieferDatumBis", QDate::currentDate());
    }
}

// Goes through the order version with zeros; an empty article number therefore ends in the date
// range there.
void _Nachkalkulation_Oeffnen(const QString& ArtikelNr) { _Nachkalkulation_Auftrag_Oeffnen(0, 0, ArtikelNr); }

void _Lageruebersicht_Oeffnen(const QString& TeileArt, int Nummer1, int Nummer2)
{
    Sanduhr s;
    const Ziel& z = Weg_Lageruebersicht;
    Form* f = z.erzeugen(nullptr);
    if (!f)
        return;
    // Both numbers are 0 while the form is being shown and get their real values afterwards.
    // Without a positive number they stay at 0.
    z.setzen(f, "Nummer_1", 0);
    z.setzen(f, "Nummer_2", 0);
    f->show();
    if (Nummer1 > 0)
        z.setzen(f, "Nummer_1", Nummer1);
    if (Nummer2 > 0)
        z.setzen(f, "Nummer_2", Nummer2);
    // "M" is kept, every other text becomes "A", the empty one included.
    z.aufrufen(f, "_Seite_Setzen",
               Q_ARG(QString, TeileArt == QLatin1String("M") ? TeileArt : QStringLiteral("A")));
    // This procedure does not set the two keys itself; they are emptied so that no leftover
    // reaches a form opened later.
    Formular_Schluessel.clear();
    Formular_Schluessel_2.clear();
}

bool _Verkaufsdisposition_Oeffnen(QWidget* Owner, const QString& Titel, const QVariantMap& Position)
{
    const Ziel& z = Weg_Verkaufsdisposition;
    Form* f = nullptr;
    {
        // The cursor is given back before the dialog opens. Both values must be set inside this
        // block, ahead of the modal run that uses them.
        Sanduhr s;
        f = z.erzeugen(Owner);
        if (!f)
            return false;
        z.setzen(f, "Titel", Titel);
        z.setzen(f, "Positionswerte", Position);
    }
    // The dialog hands nothing back, so it can be freed at once. The procedure's true says that it
    // was shown, not how it was closed.
    modalFrei(f);
    return true;
}

bool _Kundenauftrag_Lagerbuchung_Oeffnen(QWidget* Owner, int AuftragNr, int AufPos, double MengeOffen,
                                         double MengeAuftrag, const QString& ArtikelNr, bool& Erledigt,
                                         double& MengeGebucht)
{
    // Set first, so the caller finds defined values even when the form cannot be made.
    Erledigt = false;
    MengeGebucht = 0;
    const Ziel& z = Weg_Kundenauftrag_Lagerbuchung;
    Form* f = nullptr;
    {
        Sanduhr s;
        f = z.erzeugen(Owner);
        if (!f)
            return false;
        z.setzen(f, "AuftragNr", AuftragNr);
        z.setzen(f, "AuftragPos", AufPos);
        // Fixed for this procedure: the booking here concerns a customer order, as the parameters
        // show.
        z.setzen(f, "AuftragsArt", QStringLiteral("K"));
        z.setzen(f, "TeileNr", ArtikelNr);
        z.setzen(f, "Menge_Offen", MengeOffen);
        z.setzen(f, "Menge_Auftrag", MengeAuftrag);
    }
    // The guard keeps the form alive until both results have been read and frees it on return,
    // also if reading throws.
    Freigabe frei(f);
    f->showModal();
    Erledigt = z.lesen(f, "Erledigt").toBool();
    MengeGebucht = z.lesen(f, "Menge_Gebucht").toDouble();
    // True does not mean that something was booked; that is told by Erledigt and MengeGebucht.
    return true;
}

void _Materialverbrauch_Oeffnen(QWidget* Owner, int AuftragNr, int AufPos)
{
    Sanduhr s;
    const Ziel& z = Weg_Materialverbrauch;
    Form* f = z.erzeugen(Owner);
    if (!f)
        return;
    z.setzen(f, "AuftragNr", AuftragNr);
    z.setzen(f, "AuftragPos", AufPos);
    f->show();
}

void _Auftragsuebersicht_Kunde_Oeffnen(const QString& KundenNr)
{
    Sanduhr s;
    const Ziel& z = Weg_Auftragsuebersicht_Kunde;
    Form* f = z.erzeugen(nullptr);
    if (!f)
        return;
    f->show();
    bool gefunden = false;
    z.aufrufen(f, "_Kunde_Filter_Setzen", Q_RETURN_ARG(bool, gefunden), Q_ARG(QString, KundenNr));
    // The int matters: for a combo box it selects the third entry, where a text would be searched
    // for. Customer and status must be set before the search is started below.
    z.setzen(f, "cbStatus", 2);
    z.aufrufen(f, "BtStartenClick");
}

void _GeoDatei_Anzeigen(const QString& Pfad, const QString& ArtikelNr)
{
    const Ziel& z = Weg_GeoDatei;
    Form* f = z.erzeugen(nullptr);
    if (!f)
        return;
    z.setzen(f, "GeoDatei", Pfad);
    z.setzen(f, "ArtikelNr", ArtikelNr);
    // The routine is called directly, once path and article number are set, so that it finds both;
    // show() comes after it.
    z.aufrufen(f, "FormShow");
    f->show();
}

// --- lists -------------------------------------------------------------------------------------

static const Ziel Weg_Personalliste{"_Personalliste_Oeffnen", "TFPersList", "partners", {}};
// The same list class as in the way above, but this one expects a choice back.
static const Ziel Weg_Personalliste_Auswahl{"_Personalliste_Auswahl", "TFPersList", "partners", {"Auswahl_Nummer"}};
static const Ziel Weg_Kostenstellenliste{"_Kostenstellenliste_Oeffnen", "TFKostlist", "partners",
                                         {"Auswahl_Nummer", "Auswahl_Name"}};
static const Ziel Weg_Auftragsliste{"_Auftragsliste_Oeffnen", "TFAufliste", "orders", {"Auswahl_Nummer"}};
static const Ziel Weg_Artikelliste{"_Artikelliste_Oeffnen", "TFArtListe", "articles",
                                   {"Auswahl_Nummer", "Auswahl_Name", "Auswahl_Zusatz"}};
static const Ziel Weg_Materialliste{"_Materialliste_Anzeigen", "TFMatlist", "articles", {"NeuesMaterialErlaubt"}};

bool _Personalliste_Oeffnen(QWidget* Owner, bool Anzeigen, int Modus)
{
    // False means that the right is missing; a list that could not be made still gives true.
    if (rechtFehlt(QStringLiteral("FPersList")))
        return false;
    Form* f = Weg_Personalliste.erzeugen(Owner);
    zeigen(f, Anzeigen, Modus);
    return true;
}

bool _Personalliste_Auswahl(QWidget* Owner, bool Anzeigen, int Modus, int& PersonalNr)
{
    if (rechtFehlt(QStringLiteral("FPersList")))
        return false;
    // Empties the string at once and again on return, so neither an old choice gets in nor the new
    // one stays behind.
    Uebergabe u{{&Auswahl_Nummer, {}}};
    Form* f = Weg_Personalliste_Auswahl.erzeugen(Owner);
    zeigen(f, Anzeigen, Modus);
    // Waiting for the choice happens in the modal mode alone. Without a choice PersonalNr becomes
    // 0, whereas _Auftragsliste_Oeffnen leaves its number as it was.
    PersonalNr = zahl(gewaehlt(f).nummer);
    return true;
}

bool _Kostenstellenliste_Oeffnen(QWidget* Owner, bool Anzeigen, int Modus, int& Nummer, QString& Name)
{
    Uebergabe u{{&Auswahl_Nummer, {}}, {&Auswahl_Name, {}}};
    Form* f = Weg_Kostenstellenliste.erzeugen(Owner);
    zeigen(f, Anzeigen, Modus);
    const Pick p = gewaehlt(f);
    // Without a choice Nummer keeps its value, but Name is overwritten with an empty text below.
    if (!p.nummer.isEmpty()) {
        bool ok = false;
        const int n = p.nummer.trimmed().toInt(&ok);
        // Here an unreadable number is an error and not 0. The exception leaves Nummer and Name
        // untouched, and u still clears the strings on the way out.
        if (!ok)
            throw std::invalid_argument(
                QStringLiteral("'%1' ist kein gültiger Integerwert").arg(p.nummer).toStdString());
        Nummer = n;
    }
    Name = p.name;
    return true;
}

bool _Auftragsliste_Oeffnen(QWidget* Owner, bool Anzeigen, int Modus, int& AuftragNr)
{
    Uebergabe u{{&Auswahl_Nummer, {}}};
    Form* f = Weg_Auftragsliste.erzeugen(Owner);
    zeigen(f, Anzeigen, Modus);
    const Pick p = gewaehlt(f);
    // The caller's number survives if nothing was chosen, so it can serve as a default.
    if (!p.nummer.isEmpty())
        AuftragNr = zahl(p.nummer);
    return true;
}

bool _Artikelliste_Oeffnen(QWidget* Owner, bool Anzeigen, int Modus, QString& ArtikelNr, QString& Name,
                           QString& MehNr)
{
    pickLeeren();
    Form* f = nullptr;
    {
        Sanduhr s;
        f = einzelListe(Weg_Artikelliste, Artikelliste_Erzeugt);
        // The list is kept between calls and belongs to the main window, so the owner of a single
        // call has no say.
        Q_UNUSED(Owner);
    }
    // A kept list may still carry the choice of an earlier call; without this step, closing it
    // without choosing would return that old choice.
    if (f)
        _Auswahl_Zuruecknehmen(f);
    zeigen(f, Anzeigen, Modus);
    const Pick p = gewaehlt(f);
    // All three are overwritten even without a choice, and are empty then.
    ArtikelNr = p.nummer;
    Name = p.name;
    MehNr = p.zusatz;
    pickLeeren();
    return true;
}

int _Materialliste_Anzeigen()
{
    Form* f = einzelListe(Weg_Materialliste, Materialliste_Erzeugt);
    if (!f)
        return mv::vcl::mrNone;
    // Set on each call, because the list may be one that was made earlier through another way. It
    // is not freed after the modal run, so the next call finds it again.
    Weg_Materialliste.setzen(f, "NeuesMaterialErlaubt", true);
    return f->showModal();
}

// --- picks ---------------------------------------------------------------------------------------

static const Ziel Weg_Kundenliste_Auswahl{"_Kundenliste_Auswahl_Name", "TFKundlist", "partners",
                                          {"Auswahl_Nummer", "Auswahl_Name"}};
static const Ziel Weg_Lieferantenliste_Auswahl{"_Lieferantenliste_Auswahl", "TFLiefLst", "partners",
                                               {"Formular_Schluessel", "Auswahl_Nummer", "Auswahl_Name"}};
static const Ziel Weg_Kostenstellenliste_Auswahl{"_Kostenstellenliste_Auswahl", "TFKostlist", "partners",
                                                 {"Auswahl_Nummer"}};
// Adds a routine for several marked rows to the plain pick of the same class.
static const Ziel Weg_Kostenstellenliste_Markiert{"_Kostenstellenliste_Auswahl_Markiert", "TFKostlist", "partners",
                                                 {"Auswahl_Nummer", "Markierte_Kostenstellen()"}};
static const Ziel Weg_Artikelliste_Auswahl{"_Artikelliste_Auswahl_Daten", "TFArtListe", "articles",
                                           {"Auswahl_Nummer", "Auswahl_Name", "Auswahl_Zusatz", "Artikeltyp"}};
static const Ziel Weg_Auftragsliste_Auswahl{"_Auftragsliste_Auswahl", "TFAufliste", "orders",
                                            {"KundenNr", "Auswahl_Nummer"}};
// The entries up to the search routine go into the list as conditions; those beginning with
// "Gewaehlt" are read after it closes.
static const Ziel Weg_Materialliste_Auswahl{"_Materialliste_Auswahl_Filter",
                                            "TFMatlist",
                                            "articles",
                                            {"MaterialNr", "TrumpfNr", "FormatZ", "FormatIndex", "MitBestand",
                                             "FreierBestand", "BtSQLstartenClick()", "Gewaehlt_MaterialNr",
                                             "Gewaehlt_Name", "Gewaehlt_Werkstoff", "Gewaehlt_X", "Gewaehlt_Y",
                                             "Gewaehlt_Z"}};
static const Ziel Weg_VkArtikelliste_Auswahl{"_VkArtikelliste_Auswahl", "TFVkArtListe", "articles",
                                             {"_Kunde_Waehlen(QString,bool)", "Gewaehlte_Eintraege"}};

bool _Kundenliste_Auswahl_Name(int& KundenNr, QString& Name)
{
    const Pick p = listeAuswaehlen(Weg_Kundenliste_Auswahl);
    // Without a choice both parameters keep their values. The other picks built on listeAuswaehlen
    // follow the same rule for their number.
    if (p.nummer.isEmpty())
        return false;
    KundenNr = zahl(p.nummer);
    Name = p.name;
    return true;
}

bool _Kundenliste_Auswahl(int& KundenNr)
{
    QString name;
    return _Kundenliste_Auswahl_Name(KundenNr, name);
}

bool _Lieferantenliste_Auswahl(int& LiefNr, QString& Name)
{
    Sanduhr s;
    // LiefNr works in both directions: its present value goes to the list as key, and the choice
    // replaces it.
    Uebergabe u(Weg_Lieferantenliste_Auswahl, {{&Formular_Schluessel, QString::number(LiefNr)}});
    Auswahl_Nummer.clear();
    Auswahl_Name.clear();
    Form* f = Weg_Lieferantenliste_Auswahl.erzeugen(nullptr);
    if (!f)
        return false;
    Pick p;
    int ergebnis = mv::vcl::mrNone;
    {
        // The guard's block is closed before the evaluation, so the form is gone by then; p and
        // the result are copies.
        Freigabe frei(f);
        ergebnis = f->showModal();
        p = gewaehlt(f);
    }
    // Either sign is enough: closing with OK or a chosen number. OK without a number gives true
    // with LiefNr 0 and an empty name, so callers must be ready for 0.
    if (ergebnis == mv::vcl::mrOk || !p.nummer.isEmpty()) {
        LiefNr = zahl(p.nummer);
        Name = p.name;
        return true;
    }
    return false;
}

bool _Kostenstellenliste_Auswahl(int& Nummer)
{
    const Pick p = listeAuswaehlen(Weg_Kostenstellenliste_Auswahl);
    if (p.nummer.isEmpty())
        return false;
    Nummer = zahl(p.nummer);
    return true;
}

bool _Kostenstellenliste_Auswahl_Markiert(QList<int>& Nummern)
{
    Nummern.clear();
    const Ziel& z = Weg_Kostenstellenliste_Markiert;
    QVariantList markiert;
    // The marked rows can be fetched only while the list still exists, that is in the step between
    // closing and freeing. The lambda writes into the local variable, which outlives the call.
    Pick p = listeAuswaehlen(z, {}, [&](Form* f) {
        z.aufrufen(f, "Markierte_Kostenstellen", Q_RETURN_ARG(QVariantList, markiert));
    });
    // Each marked row is a map; one without this column would count as 0.
    for (const QVariant& v : markiert)
        Nummern << v.toMap().value(QStringLiteral("KOSTENSTNR")).toInt();
    // Marked rows take precedence. With 10 and 20 marked the result is 10, 20, whatever row was
    // chosen; with nothing marked and 20 chosen it is just 20.
    if (Nummern.isEmpty() && !p.nummer.isEmpty())
        Nummern << zahl(p.nummer);
    return !Nummern.isEmpty();
}

bool _Artikelliste_Auswahl_Daten(QString& ArtikelNr, QString& Name, QString& ArtikelTyp, QString& MehNr)
{
    pickLeeren();
    const Ziel& z = Weg_Artikelliste_Auswahl;
    Form* f = einzelListe(z, Artikelliste_Erzeugt);
    Pick p;
    QString typ;
    if (f) {
        // the list is kept: no choice of an earlier call counts
        _Auswahl_Zuruecknehmen(f);
        f->showModal();
        p = gewaehlt(f);
        // Reading after the list has closed works because it is kept and not freed.
        typ = z.lesen(f, "Artikeltyp").toString();
    }
    pickLeeren();
    if (p.nummer.isEmpty())
        return false;
    // The parameters are written after the test for a choice, so a cancelled pick changes none of
    // them.
    ArtikelNr = p.nummer;
    Name = p.name;
    ArtikelTyp = typ;
    MehNr = p.zusatz;
    return true;
}

bool _Artikelliste_Auswahl(QString& ArtikelNr)
{
    QString name, typ, meh;
    return _Artikelliste_Auswahl_Daten(ArtikelNr, name, typ, meh);
}

bool _Auftragsliste_Auswahl(int& AuftragNr, int KundenNr)
{
    // Runs before the list is shown, so it opens already limited to the customer. For 0 or less it
    // opens without that condition.
    const Pick p = listeAuswaehlen(Weg_Auftragsliste_Auswahl, [KundenNr](Form* f) {
        if (KundenNr > 0)
            Weg_Auftragsliste_Auswahl.setzen(f, "KundenNr", KundenNr);
    });
    if (p.nummer.isEmpty())
        return false;
    AuftragNr = zahl(p.nummer);
    return true;
}

// MaterialNr and FormatZ serve twice: on entry they are conditions if above 0, on success they
// receive the choice. A caller that does not want them as conditions must pass 0.
bool _Materialliste_Auswahl_Filter(const QString& TrumpfNr, int, int FormatArt, bool MitBestand, bool FreierBestand,
                                   int& MaterialNr, int, QString& Name, QString& Werkstoff, double& FormatX,
                                   double& FormatY, double& FormatZ)
{
    Sanduhr s(Qt::BusyCursor);
    Uebergabe u{{&Auswahl_Nummer, {}}, {&Auswahl_Zusatz, {}}};
    const Ziel& z = Weg_Materialliste_Auswahl;
    // Shares its list with _Materialliste_Anzeigen through the same flag and class.
    Form* f = einzelListe(z, Materialliste_Erzeugt);
    if (!f)
        return false;
    bool filter = false;
    if (MaterialNr > 0) {
        z.setzen(f, "MaterialNr", MaterialNr);
        filter = true;
    }
    if (!TrumpfNr.trimmed().isEmpty()) {
        z.setzen(f, "TrumpfNr", TrumpfNr.trimmed());
        filter = true;
    }
    if (FormatZ > 0) {
        // "#.###": up to three decimals, German decimal comma
        QString zahlText = QLocale(QLocale::German).toString(FormatZ, 'f', 3);
        // Takes off trailing zeros and then the comma: 2.5 gives "2,500" and ends as "2,5", 10
        // gives "10,000" and ends as "10". The test for the comma stops the loop in time,
        // otherwise "10" would shrink to "1".
        while (zahlText.contains(QLatin1Char(','))
               && (zahlText.endsWith(QLatin1Char('0')) || zahlText.endsWith(QLatin1Char(','))))
            zahlText.chop(1);
        z.setzen(f, "FormatZ", zahlText);
        filter = true;
    }
    // Kinds 1 to 3 become positions 0 to 2; other values leave the list's setting alone. This does
    // not count as a condition that starts the search.
    if (FormatArt >= 1 && FormatArt <= 3)
        z.setzen(f, "FormatIndex", FormatArt - 1);
    z.setzen(f, "MitBestand", MitBestand);
    z.setzen(f, "FreierBestand", FreierBestand);
    // The search starts before showing if a number or format was given. Stock settings by
    // themselves do not trigger it.
    if (filter)
        z.aufrufen(f, "BtSQLstartenClick");
    s.modal(f);
    const int nr = z.lesen(f, "Gewaehlt_MaterialNr").toInt();
    // Without a valid number nothing is written back, so the values passed in remain as they were.
    if (nr <= 0)
        return false;
    MaterialNr = nr;
    Name = z.lesen(f, "Gewaehlt_Name").toString();
    Werkstoff = z.lesen(f, "Gewaehlt_Werkstoff").toString();
    FormatX = z.lesen(f, "Gewaehlt_X").toDouble();
    FormatY = z.lesen(f, "Gewaehlt_Y").toDouble();
    FormatZ = z.lesen(f, "Gewaehlt_Z").toDouble();
    return true;
}

bool _Materialliste_Auswahl_Format(int& MaterialNr, int, QString& Name, QString& Werkstoff, double& FormatX,
                                   double& FormatY, double& FormatZ)
{
    // Passes format kind 3, hence position 2, and no stock limits. Values above 0 in MaterialNr
    // and FormatZ still act as conditions.
    return _Materialliste_Auswahl_Filter(QString(), 0, 3, false, false, MaterialNr, 0, Name, Werkstoff, FormatX,
                                         FormatY, FormatZ);
}

bool _Materialliste_Auswahl_TrumpfNr(const QString& TrumpfNr, int& MaterialNr)
{
    QString name, werkstoff;
    // Zero, so that z does not become a format condition; the three results are then dropped.
    double x = 0, y = 0, z = 0;
    return _Materialliste_Auswahl_Filter(TrumpfNr, 0, 3, false, false, MaterialNr, 0, name, werkstoff, x, y, z);
}

bool _Materialliste_Auswahl(int& MaterialNr)
{
    QString name, werkstoff;
    double x = 0, y = 0, z = 0;
    return _Materialliste_Auswahl_Format(MaterialNr, 0, name, werkstoff, x, y, z);
}

int _VkArtikelliste_Auswahl(QWidget*, const QString& KundenNr, QStringList* Ergebnis)
{
    // The list of results is optional. Clearing it first means that a failed start leaves an empty
    // list and not old entries.
    if (Ergebnis)
        Ergebnis->clear();
    const Ziel& z = Weg_VkArtikelliste_Auswahl;
    // Uses a living list again, much like einzelListe, but the flag is only read in this
    // procedure.
    Form* f = VkArtikelliste_Erzeugt ? Formularregister().letzteInstanz(z.klasse()) : nullptr;
    if (f)
        z.pruefen(f);
    else
        f = z.erzeugen(nullptr);
    if (!f)
        return mv::vcl::mrNone;
    if (!KundenNr.trimmed().isEmpty())
        z.aufrufen(f, "_Kunde_Waehlen", Q_ARG(QString, KundenNr), Q_ARG(bool, true));
    const int ergebnis = f->showModal();
    // The entries are taken whatever the way of closing, so the caller has to look at the returned
    // result before using them.
    if (Ergebnis)
        *Ergebnis = z.lesen(f, "Gewaehlte_Eintraege").toStringList();
    return ergebnis;
}

// --- modal dialogs -----------------------------------------------------------------------------

namespace {
// Common course of the three stock picks. Kurz is null for the dialogs whose way does not name
// such a value, so it is not asked for there.
bool lagerAuswahl(const Ziel& z, int& Nummer, QString& Name, QString* Kurz)
{
    Form* f = z.erzeugen(nullptr);
    if (!f)
        return false;
    Freigabe frei(f);
    // Leaving the dialog in another way than OK returns before the outputs are touched; the guard
    // frees the form on both paths.
    if (f->showModal() != mv::vcl::mrOk)
        return false;
    Nummer = z.lesen(f, "Nummer").toInt();
    Name = z.lesen(f, "Name").toString();
    if (Kurz)
        *Kurz = z.lesen(f, "Kurz").toString();
    return true;
}

// Common course of the three group picks. Flag is a pointer so that "not offered by this dialog"
// differs from false: the article group passes null because its way has no such name.
bool gruppenAuswahl(const Ziel& z, int& GruppenNr, QString& Name, const bool* Flag)
{
    Form* f = z.erzeugen(nullptr);
    if (!f)
        return false;
    Freigabe frei(f);
    if (Flag)
        z.setzen(f, "Flag", *Flag);
    // The present group is handed in as the starting choice and is replaced only after OK.
    z.setzen(f, "GruppenNr", GruppenNr);
    if (f->showModal() != mv::vcl::mrOk)
        return false;
    GruppenNr = z.lesen(f, "GruppenNr").toInt();
    Name = z.lesen(f, "GruppenName").toString();
    return true;
}
} // namespace

static const Ziel Weg_Lagerkategorie{"_Lagerkategorie_Auswahl", "TfrmLagerKategorieAuswahl", "stock",
                                     {"Nummer", "Name", "Kurz"}};
static const Ziel Weg_Lagerort{"_Lagerort_Auswahl", "TfrmLagerortAuswahl", "stock", {"Nummer", "Name"}};
static const Ziel Weg_Lagertyp{"_Lagertyp_Auswahl", "TfrmLagerTypAuswahl", "stock", {"Nummer", "Name"}};
static const Ziel Weg_Angebot_Auswahl{"_Angebot_Auswahl",
                                      "TFAngebotAuswahl",
                                      "quotations",
                                      {"_Set_Kunde(QString)", "_Set_Auswahlmodus(int)", "SchnellAngebot", "Auswahl"}};
static const Ziel Weg_Fremdsprachtext{"_Fremdsprachtext_Uebernehmen", "TFFremdSprachTextUebernahme", "articles",
                                      {"_Text_Anfuegen(QString)"}};
// This way and the next two lead to the same editor class with different names, because one
// procedure edits, one displays and one works on a data field.
static const Ziel Weg_Text_Bearbeiten{"_Text_Bearbeiten",
                                      "TFArtikelbez",
                                      "articles",
                                      {"_Set_Caption(QString)", "_Set_Titel(QString)", "_Set_Hinweistext(QString)",
                                       "_Set_Modus(int)", "_Set_Text(QString)", "_Set_Datenfeld(QObject*,QString)",
                                       "Text"}};
static const Ziel Weg_Text_Anzeigen{"_Text_Anzeigen",
                                    "TFArtikelbez",
                                    "articles",
                                    {"_Set_Caption(QString)", "_Set_Titel(QString)", "_Set_Bezeichnung(QString)",
                                     "_Set_Modus(int)", "_Set_Text(QString)"}};
static const Ziel Weg_Materialtext{"_Materialtext_Bearbeiten",
                                   "TFArtikelbez",
                                   "articles",
                                   {"_Set_Caption(QString)", "_Set_Titel(QString)", "_Set_Bezeichnung(QString)",
                                    "_Set_Modus(int)", "_Set_Datenfeld(QObject*,QString)"}};
static const Ziel Weg_Inventurbuchung{"_Inventurbuchung_Oeffnen",
                                      "TFInventurBuchungen",
                                      "stock",
                                      {"_Vorbelegen(QString,QString,double,int,int,double,QString)", "Buchungsmodus"}};
static const Ziel Weg_Versandauftragstyp{"_Versandauftragstyp_Auswahl", "TFVersandauftragTyp", "shipping",
                                         {"Abbruch", "Versandauftragsart"}};
static const Ziel Weg_Versandauftrag_Menge{"_Versandauftrag_Menge_Uebernehmen",
                                           "TFVersandauftrag_Menge",
                                           "shipping",
                                           {"_Set_Menge(double)", "MaxMenge", "Flag", "Ergebnis", "_Get_Menge()"}};
static const Ziel Weg_Materialgruppe{"_Materialgruppe_Auswahl", "TFMaterialgruppenAuswahl", "admin",
                                     {"Flag", "GruppenNr", "GruppenName"}};
static const Ziel Weg_Artikelgruppe{"_Artikelgruppe_Auswahl", "TFArtikelgruppenAuswahl", "admin",
                                    {"GruppenNr", "GruppenName"}};
static const Ziel Weg_Kostenstellengruppe{"_Kostenstellengruppe_Auswahl", "TFKostenstellengruppenAuswahl", "admin",
                                          {"Flag", "GruppenNr", "GruppenName"}};
static const Ziel Weg_Artikelmenge{"_Artikelmenge_Eingeben", "TFArtikelMenge", "articles",
                                   {"ArtikelNr", "Menge", "KundenDatum"}};
static const Ziel Weg_Terminierung_Auftrag{"_Terminierung_Auftrag_Oeffnen", "TFrm_Terminierung_Auftrag", "planning",
                                           {"AuftragNr", "AufPos"}};
static const Ziel Weg_Ansprechpartner{"_Ansprechpartner_Bearbeiten", "TAnsprechpartnerBearbeitenF", "communication",
                                      {"AnsprechNr", "KundenNr", "_Fokus_Feld(QString)"}};

bool _Lagerkategorie_Auswahl(int& Nummer, QString& Name, QString& Kurz)
{
    return lagerAuswahl(Weg_Lagerkategorie, Nummer, Name, &Kurz);
}

bool _Lagerort_Auswahl(int& Nummer, QString& Name)
{
    return lagerAuswahl(Weg_Lagerort, Nummer, Name, nullptr);
}

bool _Lagertyp_Auswahl(int& Nummer, QString& Name)
{
    return lagerAuswahl(Weg_Lagertyp, Nummer, Name, nullptr);
}

int _Angebot_Auswahl(QWidget* Owner, QVariantMap& SchnellAngebot, const QString& KundenNr, int Auswahlmodus)
{
    const Ziel& z = Weg_Angebot_Auswahl;
    Form* f = z.erzeugen(Owner);
    if (!f)
        return 0;
    Freigabe frei(f);
    z.aufrufen(f, "_Set_Kunde", Q_ARG(QString, KundenNr));
    z.aufrufen(f, "_Set_Auswahlmodus", Q_ARG(int, Auswahlmodus));
    // The map travels both ways: it is handed in here and replaced by the form's version after
    // closing, whatever the dialog's result was. The returned number is therefore the sole sign of
    // the choice.
    z.setzen(f, "SchnellAngebot", SchnellAngebot);
    f->showModal();
    SchnellAngebot = z.lesen(f, "SchnellAngebot").toMap();
    return z.lesen(f, "Auswahl").toInt();
}

bool _Fremdsprachtext_Uebernehmen(QWidget* Owner, bool Anzeigen, const QString& Text)
{
    Form* f = Weg_Fremdsprachtext.erzeugen(Owner);
    if (!f)
        return false;
    Freigabe frei(f);
    Weg_Fremdsprachtext.aufrufen(f, "_Text_Anfuegen", Q_ARG(QString, Text));
    // Without the show flag the form is made, given the text and freed unseen, and the answer is
    // false. True needs both showing and OK.
    return Anzeigen && f->showModal() == mv::vcl::mrOk;
}

// Modus 0 edits the text passed in, other values work on a field of the data set. The editor
// counts the other way round, so the caller's 0 becomes its 1.
int _Text_Bearbeiten(QWidget*, const QString& Caption, const QString& Titel, const QString&, QWidget*, int Modus,
                     mv::db::DataSet* DataSet, const QString& Feldname, QString& Text)
{
    const Ziel& z = Weg_Text_Bearbeiten;
    Form* f = z.erzeugen(nullptr);
    if (!f)
        return mv::vcl::mrNone;
    Freigabe frei(f);
    z.aufrufen(f, "_Set_Caption", Q_ARG(QString, Caption));
    z.aufrufen(f, "_Set_Titel", Q_ARG(QString, Titel));
    z.aufrufen(f, "_Set_Hinweistext", Q_ARG(QString, Caption));
    // the editor's own modes: 1 free text, 0 a data-bound field
    z.aufrufen(f, "_Set_Modus", Q_ARG(int, Modus == 0 ? 1 : 0));
    if (Modus == 0)
        z.aufrufen(f, "_Set_Text", Q_ARG(QString, Text));
    else
        z.aufrufen(f, "_Set_Datenfeld", Q_ARG(QObject*, DataSet), Q_ARG(QString, Feldname));
    const int ergebnis = f->showModal();
    // Text changes only in free text mode and after OK; for a data field it stays as passed.
    if (Modus == 0 && ergebnis == mv::vcl::mrOk)
        Text = z.lesen(f, "Text").toString();
    return ergebnis;
}

bool _Text_Anzeigen(QWidget* Owner, const QString& Caption, const QString& Titel, const QString& PanelTitel,
                    const QString& Text)
{
    const Ziel& z = Weg_Text_Anzeigen;
    Form* f = z.erzeugen(Owner);
    if (!f)
        return true;
    Freigabe frei(f);
    z.aufrufen(f, "_Set_Caption", Q_ARG(QString, Caption));
    z.aufrufen(f, "_Set_Titel", Q_ARG(QString, Titel));
    z.aufrufen(f, "_Set_Bezeichnung", Q_ARG(QString, PanelTitel));
    // Free text mode, since the text comes as a value and not from a data field. It is not read
    // back, so changes in the editor would not reach the caller.
    z.aufrufen(f, "_Set_Modus", Q_ARG(int, 1));
    z.aufrufen(f, "_Set_Text", Q_ARG(QString, Text));
    f->showModal();
    // The answer is true in every case, also when the form could not be made.
    return true;
}

bool _Materialtext_Bearbeiten(QWidget* Owner, const QString& Caption, const QString& Titel, const QString&,
                              const QString& PanelTitel, mv::db::DataSet* DataSet, const QString& Feldname)
{
    const Ziel& z = Weg_Materialtext;
    Form* f = z.erzeugen(Owner);
    if (!f)
        return true;
    Freigabe frei(f);
    z.aufrufen(f, "_Set_Caption", Q_ARG(QString, Caption));
    z.aufrufen(f, "_Set_Titel", Q_ARG(QString, Titel));
    z.aufrufen(f, "_Set_Bezeichnung", Q_ARG(QString, PanelTitel));
    // Mode 0 goes with the data field set in the next line; this procedure has no free text to
    // fall back on.
    z.aufrufen(f, "_Set_Modus", Q_ARG(int, 0));
    z.aufrufen(f, "_Set_Datenfeld", Q_ARG(QObject*, DataSet), Q_ARG(QString, Feldname));
    f->showModal();
    return true;
}

void _Inventurbuchung_Oeffnen(QWidget* Owner, int Buchungsmodus, const QString& TeileNr, const QString& TeileArt,
                              double Menge, int LagerortNr, int ChargenNr, double Wert2, const QString& Bemerkung)
{
    // Nothing is opened before the global data module exists.
    if (!_dataGlobal)
        return;
    const Ziel& z = Weg_Inventurbuchung;
    Form* f = z.erzeugen(Owner);
    if (!f)
        return;
    // Types and order of the arguments must follow the signature named in the way. Whoever changes
    // the routine in the form has to change the way and this call together.
    z.aufrufen(f, "_Vorbelegen", Q_ARG(QString, TeileNr), Q_ARG(QString, TeileArt), Q_ARG(double, Menge),
               Q_ARG(int, LagerortNr), Q_ARG(int, ChargenNr), Q_ARG(double, Wert2), Q_ARG(QString, Bemerkung));
    z.setzen(f, "Buchungsmodus", Buchungsmodus);
    modalFrei(f);
}

bool _Versandauftragstyp_Auswahl(QWidget* Owner, int& Versandauftragsart)
{
    const Ziel& z = Weg_Versandauftragstyp;
    Form* f = z.erzeugen(Owner);
    if (!f)
        return false;
    Freigabe frei(f);
    f->showModal();
    // Cancelling is told by the form's own value, not by the result of showModal(). The caller's
    // number stays unchanged then.
    if (z.lesen(f, "Abbruch").toBool())
        return false;
    Versandauftragsart = z.lesen(f, "Versandauftragsart").toInt();
    return true;
}

bool _Versandauftrag_Menge_Uebernehmen(QWidget* Owner, bool Flag, double& Menge, double MaxMenge,
                                       double& RestDifferenz)
{
    // Set first, so it is 0 on each path that does not take over a quantity.
    RestDifferenz = 0;
    const Ziel& z = Weg_Versandauftrag_Menge;
    Form* f = z.erzeugen(Owner);
    if (!f)
        return false;
    Freigabe frei(f);
    z.aufrufen(f, "_Set_Menge", Q_ARG(double, Menge));
    z.setzen(f, "MaxMenge", MaxMenge);
    z.setzen(f, "Flag", Flag);
    f->showModal();
    const int ergebnis = z.lesen(f, "Ergebnis").toInt();
    // Result 0 takes the quantity: with MaxMenge 100 and 80 entered, Menge becomes 80 and
    // RestDifferenz 20. An entry above the maximum gives a negative rest.
    if (ergebnis == 0) {
        double neu = 0;
        z.aufrufen(f, "_Get_Menge", Q_RETURN_ARG(double, neu));
        Menge = neu;
        RestDifferenz = MaxMenge - neu;
        return true;
    }
    // Result 1 gives false. Other results give true with Menge as it was and a rest of 0.
    return ergebnis != 1;
}

bool _Materialgruppe_Auswahl(int& GruppenNr, QString& Name, bool Flag)
{
    return gruppenAuswahl(Weg_Materialgruppe, GruppenNr, Name, &Flag);
}

bool _Artikelgruppe_Auswahl(int& GruppenNr, QString& Name)
{
    // The null pointer keeps the flag from being set, as this dialog's way does not name it.
    return gruppenAuswahl(Weg_Artikelgruppe, GruppenNr, Name, nullptr);
}

bool _Kostenstellengruppe_Auswahl(int& GruppenNr, QString& Name, bool Flag)
{
    return gruppenAuswahl(Weg_Kostenstellengruppe, GruppenNr, Name, &Flag);
}

bool _Artikelmenge_Eingeben(const QString& ArtikelNr, double& Menge, QDateTime& KundenDatum)
{
    Sanduhr s(Qt::BusyCursor);
    const Ziel& z = Weg_Artikelmenge;
    Form* f = z.erzeugen(nullptr);
    if (!f)
        return false;
    Freigabe frei(f);
    z.setzen(f, "ArtikelNr", ArtikelNr);
    s.modal(f);
    // The article number is set before the run and checked after it: if it is empty by then, the
    // input counts as not made and neither output is written.
    if (z.lesen(f, "ArtikelNr").toString().isEmpty())
        return false;
    Menge = z.lesen(f, "Menge").toDouble();
    KundenDatum = z.lesen(f, "KundenDatum").toDateTime();
    return true;
}

bool _Termin_Aendern(int& ErstePosition, int& LetztePosition, QDateTime& Datum)
{
    // The exception to the register: the class is known here, so its fields are used directly and
    // no way lists it. The QPointer turns null by itself if the form is destroyed during the modal
    // run.
    QPointer<mv::comp::TTerminAenderungF> f =
        mv::vcl::createForm<mv::comp::TTerminAenderungF>(_Hauptfenster());
    f->FirstPosition = ErstePosition;
    f->LastPosition = LetztePosition;
    f->showModal();
    // Tested after the modal run for that reason; reading the fields of a destroyed form would be
    // undefined.
    if (!f)
        return false;
    // Copies are taken first, because the form is freed before they are evaluated.
    const int erste = f->FirstPosition;
    const int letzte = f->LastPosition;
    const QDate tag = f->ChosenDate;
    freigeben(f);
    // A first position of 0 or less means that there is no valid range, and the three parameters
    // keep their values.
    if (erste <= 0)
        return false;
    ErstePosition = erste;
    LetztePosition = letzte;
    // The dialog gives a day without a time, so the result is midnight of that day.
    Datum = QDateTime(tag, QTime(0, 0));
    return true;
}

void _Terminierung_Auftrag_Oeffnen(int AuftragNr, int AufPos)
{
    const Ziel& z = Weg_Terminierung_Auftrag;
    Form* f = z.erzeugen(nullptr);
    if (!f)
        return;
    z.setzen(f, "AuftragNr", AuftragNr);
    z.setzen(f, "AufPos", AufPos);
    modalFrei(f);
}

void _Ansprechpartner_Bearbeiten(int AnsprechNr, int KundenNr, const QString& Feldname)
{
    const Ziel& z = Weg_Ansprechpartner;
    Form* f = z.erzeugen(nullptr);
    if (!f)
        return;
    z.setzen(f, "AnsprechNr", AnsprechNr);
    z.setzen(f, "KundenNr", KundenNr);
    // The names the focus routine may be given, built once. The comparison is case-sensitive, so
    // "name" does not match "NAME".
    static const QStringList felder = {
        QStringLiteral("BRIEFANREDE"), QStringLiteral("NAME"), QStringLiteral("VORNAME"),
        QStringLiteral("FUNKTION"), QStringLiteral("EMAIL"), QStringLiteral("TELEFON"),
        QStringLiteral("MOBILTELEFON"), QStringLiteral("FAX"), QStringLiteral("ANSPRECH_WEIHNACHTSGESCHENK"),
        QStringLiteral("ANSPRECH_WEIHNACHTSKARTE"), QStringLiteral("NEWSLETTER_SPERRE")};
    // With an unlisted or empty field name the dialog opens all the same, without a request for
    // the focus.
    if (felder.contains(Feldname))
        z.aufrufen(f, "_Fokus_Feld", Q_ARG(QString, Feldname));
    modalFrei(f);
}
