/*
 * Opens the program's windows by class name through the form register and carries values into and
 * out of them. Values go in through global key strings, through the hand-over block of
 * _dataGlobal, or by name through properties, child controls and invokable routines. Choices come
 * back through the Auswahl_ strings or are read from the form after its modal run. Scope objects
 * clear key strings and free dialogs when a routine is left, also by an exception. When a class is
 * not registered, the user sees a message and the routine goes on with a null form.
 */
#include "core/main/formularstarter.h"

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
#include "core/main/formularregister.h"
#include "platform/db/dataset.h"
#include "platform/vcl/form.h"
#include "platform/vcl/messages.h"
#include "platform/vcl/screen.h"
#include "platform/vcl/waitcursor.h"

using mv::vcl::Form;

namespace {

// Holds the rights check, empty until _Launcher_Rechtepruefung_Setzen fills it. As a
// function-local static it exists as soon as it is first asked for, whatever the order of static
// initialisation.
std::function<int(const QString&)>& rechtepruefung()
{
    static std::function<int(const QString&)> f;
    return f;
}

// the hourglass while a form is made; restored on every way out
using Sanduhr = mv::vcl::WaitCursor;

// hand-over strings: set to the given values now, cleared when the scope
// ends (also after an error); an empty value clears the string at once
class Uebergabe {
public:
    // Keeps plain pointers to the strings, so they must outlive the scope; the callers here pass
    // global strings.
    Uebergabe(std::initializer_list<std::pair<QString*, QString>> werte)
    {
        for (const auto& [text, wert] : werte) {
            *text = wert;
            m_texte.append(text);
        }
    }
    // Clears instead of restoring: a value the string had before the scope is gone, and a nested
    // scope on the same string empties it for the outer one too.
    ~Uebergabe()
    {
        for (QString* t : m_texte)
            t->clear();
    }
    // A copy would clear the strings when it dies, while the original scope still needs them.
    Uebergabe(const Uebergabe&) = delete;
    Uebergabe& operator=(const Uebergabe&) = delete;

private:
    QList<QString*> m_texte;
};

// the hand-over block of _dataGlobal: cleared now and when the scope ends
class UebergabeBlock {
public:
    explicit UebergabeBlock(T_dataGlobal& dg) { dg._Uebergabe_Leeren(); }
    ~UebergabeBlock()
    {
        // Asks the global pointer again instead of keeping the reference, because the data module
        // may have gone while the scope was open.
        if (_dataGlobal)
            _dataGlobal->_Uebergabe_Leeren();
    }
    UebergabeBlock(const UebergabeBlock&) = delete;
    UebergabeBlock& operator=(const UebergabeBlock&) = delete;
};

// frees a form when the scope ends
class Freigabe {
public:
    explicit Freigabe(Form* f) : m_f(f) {}
    ~Freigabe();
    Freigabe(const Freigabe&) = delete;
    Freigabe& operator=(const Freigabe&) = delete;

private:
    Form* m_f;
};

// An empty Auswahl_Nummer means "nothing chosen" to the routines below, so a number left from an
// earlier list would pass for a new choice.
void pickLeeren()
{
    Auswahl_Nummer.clear();
    Auswahl_Name.clear();
    Auswahl_Zusatz.clear();
}

// a record number as key: its decimal text when above 0, else empty
QString schluessel(int nummer)
{
    return nummer > 0 ? QString::number(nummer) : QString();
}

// whole number of a text, 0 when it is none
int zahl(const QString& text)
{
    // " 12 " gives 12, while "12a", an empty text or a number beyond the int range gives 0. A
    // caller cannot tell such a text from a real 0.
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : 0;
}

// Tests the registration before creating, so that an unknown class produces a message instead of a
// silent null. A registered factory may still return null, so callers test the result in either
// case. Without an owner the form belongs to the main window.
Form* erzeugen(const QString& klasse, QWidget* owner)
{
    if (!Formularregister().vorhanden(klasse)) {
        mv::vcl::messageDlgCaption(klasse, Noch_Nicht_Verfuegbar, mv::vcl::MsgType::Information, mv::vcl::mbOK);
        return nullptr;
    }
    return Formularregister().erzeugen(klasse, owner ? owner : _Hauptfenster());
}

// Skips a form that is already on its way out, so that it is not freed twice. The test reads the
// form itself, so the pointer must be null or still refer to an existing object.
void freigeben(Form* f)
{
    if (f && !f->isDestroying() && !f->isReleased())
        f->free();
}

// Defined down here because it needs freigeben, which is declared after the class.
Freigabe::~Freigabe()
{
    freigeben(m_f);
}

// a value the form offers by name: its property, else its control
bool setzen(QObject* f, const char* name, const QVariant& wert)
{
    if (!f)
        return false;
    // A property wins over a control of the same name. setProperty returns false when the value
    // cannot be converted to the property's type.
    if (f->metaObject()->indexOfProperty(name) >= 0)
        return f->setProperty(name, wert);
    QWidget* w = f->findChild<QWidget*>(QString::fromLatin1(name));
    if (!w)
        return false;
    // The base classes catch their descendants: QAbstractButton covers check boxes and radio
    // buttons, QDateTimeEdit covers QDateEdit. A control of another type leaves the value unset
    // and gives false.
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(wert.toString());
    else if (auto* c = qobject_cast<QComboBox*>(w)) {
        // The variant's type decides: the int 2 selects the third entry, while the string "2" is
        // taken as the entry's text.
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

// The counterpart of setzen for fewer kinds of control: text edits and labels are not read, and a
// combo box gives its index, not its text. A null form or an unknown name gives an invalid
// QVariant, which the callers' conversions turn into 0, false or an empty string.
QVariant lesen(QObject* f, const char* name)
{
    if (!f)
        return {};
    if (f->metaObject()->indexOfProperty(name) >= 0)
        return f->property(name);
    QWidget* w = f->findChild<QWidget*>(QString::fromLatin1(name));
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->currentIndex();
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return b->isChecked();
    if (auto* s = qobject_cast<QSpinBox*>(w))
        return s->value();
    if (auto* d = qobject_cast<QDoubleSpinBox*>(w))
        return d->value();
    if (auto* de = qobject_cast<QDateTimeEdit*>(w))
        return de->dateTime();
    return {};
}

bool aufrufen(QObject* f, const char* name)
{
    return _Modul_Aufrufen(f, name);
}

// shows a form by show flag and mode (0 plainly, 1 modally)
void zeigen(Form* f, bool anzeigen, int modus)
{
    // With mode 1 the call returns after the window has closed, so a choice can be read then; with
    // mode 0 it returns at once. Another mode leaves the form created but hidden.
    if (!f || !anzeigen)
        return;
    if (modus == 0)
        f->show();
    else if (modus == 1)
        f->showModal();
}

// family 1: key, create, show, clear the key
Form* oeffnen(const QString& klasse, const QString& schluessel1, QWidget* owner = nullptr)
{
    // The key is set before the form is created and cleared when this routine returns, so the form
    // has to take it over while it is created or shown. The caller may go on using the returned
    // form but can no longer rely on the key.
    Sanduhr s;
    Uebergabe u{{&Formular_Schluessel, schluessel1}};
    Form* f = erzeugen(klasse, owner);
    if (f)
        f->show();
    return f;
}

// family 4: a modal list; the pick strings, or empty
struct Pick {
    QString nummer, name, zusatz;
};
Pick listeAuswaehlen(const QString& klasse, const std::function<void(Form*)>& vorher = {})
{
    // Cleared before the early return below, so a class that cannot be opened gives an empty pick
    // and not the previous one.
    pickLeeren();
    Pick p;
    {
        Sanduhr s;
        Form* f = erzeugen(klasse, nullptr);
        if (!f)
            return p;
        // Runs between creation and display, so that filters are in place when the list appears.
        if (vorher)
            vorher(f);
        s.modal(f);
        // Copies the picks while they are still there: the form is freed next and the strings are
        // emptied after the block.
        p = {Auswahl_Nummer, Auswahl_Name, Auswahl_Zusatz};
        freigeben(f);
    }
    pickLeeren();
    return p;
}

// a single-instance list: the living one shown again, else a new one
Form* einzelListe(const QString& klasse, bool& erzeugt)
{
    // The flag decides whether a living instance is looked for at all. If it is set but the form
    // has gone, letzteInstanz gives null and a new one is made. Callers must not free the result,
    // or the list would lose its state between two calls.
    Form* f = erzeugt ? Formularregister().letzteInstanz(klasse) : nullptr;
    if (!f) {
        f = erzeugen(klasse, nullptr);
        if (f)
            erzeugt = true;
    }
    return f;
}

bool rechtFehlt(const QString& komponente)
{
    // Only the result 2 blocks the form. With no check installed, or with another result, the form
    // opens.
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
    // The modal result is fetched before the guard's destructor frees the form, so the caller gets
    // a valid result but must not touch the form afterwards. A null form gives mrNone.
    Freigabe frei(f);
    return f ? f->showModal() : mv::vcl::mrNone;
}

} // namespace

void _Launcher_Rechtepruefung_Setzen(std::function<int(const QString&)> pruefung)
{
    // Replaces the previous check; an empty function switches the check off again.
    rechtepruefung() = std::move(pruefung);
}

QWidget* _Hauptfenster()
{
    return mv::vcl::Screen::instance().mainForm();
}

Form* _Formular_Oeffnen(const QString& Klasse, bool Modal, QWidget* Owner)
{
    Form* f = nullptr;
    {
        // The inner scope ends the hourglass before the window is shown, so it does not stay on
        // during a modal run.
        Sanduhr s;
        f = erzeugen(Klasse, Owner);
    }
    if (!f)
        return nullptr;
    // Null comes back after a modal run as well, since modalFrei has freed the form. A null result
    // is therefore no sign that the opening failed.
    if (Modal) {
        modalFrei(f);
        return nullptr;
    }
    f->show();
    return f;
}

// --- record forms ----------------------------------------------------------------------

void _Auftrag_Oeffnen(int AuftragNr) { oeffnen(QStringLiteral("TFAuftrag"), schluessel(AuftragNr)); }

void _Auftrag_Oeffnen_Text(const QString& AuftragNr)
{
    // A blank number opens nothing; otherwise the text is passed on as it is, without trimming.
    if (AuftragNr.trimmed().isEmpty())
        return;
    oeffnen(QStringLiteral("TFAuftrag"), AuftragNr);
}

// A number of 0 or below still opens the form, with an empty key.
void _Angebot_Oeffnen(int AngebotNr) { oeffnen(QStringLiteral("TFAngebot"), schluessel(AngebotNr)); }
void _Rechnung_Oeffnen(int RechnungNr) { oeffnen(QStringLiteral("TFRechnung"), schluessel(RechnungNr)); }
void _Kunde_Oeffnen(int KundenNr) { oeffnen(QStringLiteral("TFKunden"), schluessel(KundenNr)); }
void _Kunde_Oeffnen_Text(const QString& KundenNr) { oeffnen(QStringLiteral("TFKunden"), KundenNr); }

void _Kunde_Oeffnen_Mit_Owner(QWidget* Owner, const QString& KundenNr)
{
    // Blank numbers are refused here, whereas _Kunde_Oeffnen_Text opens the form with whatever
    // text it gets.
    if (KundenNr.trimmed().isEmpty())
        return;
    oeffnen(QStringLiteral("TFKunden"), KundenNr, Owner);
}

void _Artikel_Oeffnen(const QString& ArtikelNr, int Links, int Oben)
{
    _Artikel_Oeffnen_Mit_Owner(nullptr, ArtikelNr, Links, Oben);
}

void _Artikel_Oeffnen_Mit_Owner(QWidget* Owner, const QString& ArtikelNr, int Links, int Oben)
{
    if (ArtikelNr.trimmed().isEmpty())
        return;
    Form* f = oeffnen(QStringLiteral("TFArtikel"), ArtikelNr, Owner);
    // Shifts the form relative to where it stands: at (100, 50), Links 20 and Oben -1 move it to
    // (120, 50). A negative Links leaves the position alone, whatever Oben says.
    if (f && Links >= 0)
        f->setBounds(f->bounds().translated(Links, Oben < 0 ? 0 : Oben));
}

void _Material_Oeffnen(int MaterialNr) { oeffnen(QStringLiteral("TFMatstamm"), schluessel(MaterialNr)); }
Form* _Material_Oeffnen_Text(const QString& MaterialNr) { return oeffnen(QStringLiteral("TFMatstamm"), MaterialNr); }
Form* _Lieferant_Oeffnen(const QString& LiefNr) { return oeffnen(QStringLiteral("TFLieferst"), LiefNr); }
void _Lieferschein_Oeffnen(int LieferscheinNr)
{
    oeffnen(QStringLiteral("TFLieferschein_Kunde"), schluessel(LieferscheinNr));
}
void _Lagerauftrag_Oeffnen(int FertigungsNr)
{
    // Uses the plain number and not schluessel(), so 0 arrives as "0" and not as an empty key.
    oeffnen(QStringLiteral("TFLagerAuf"), QString::number(FertigungsNr));
}

void _Personal_Oeffnen(int PersonalNr)
{
    // Checked before anything is created. The check gets the name without the leading T of the
    // class.
    if (rechtFehlt(QStringLiteral("FPersonal")))
        return;
    oeffnen(QStringLiteral("TFPersonal"), schluessel(PersonalNr));
}

void _Kostenstelle_Oeffnen(int KostenstNr) { oeffnen(QStringLiteral("TFKostenst"), schluessel(KostenstNr)); }
void _TopsAuftrag_Oeffnen(int TopsNr) { oeffnen(QStringLiteral("TFTopsAuftrag"), schluessel(TopsNr)); }
void _VkArtikel_Oeffnen(const QString& VkArtikelNr) { oeffnen(QStringLiteral("TFVkArtikel"), VkArtikelNr); }
void _Bestellung_Oeffnen(int BestellNr) { oeffnen(QStringLiteral("TFBestell"), schluessel(BestellNr)); }

void _Lager_Oeffnen(const QString& TeileNr, const QString& TeileArt)
{
    // The second key is held by this outer scope and the first by oeffnen, so both are set while
    // the form is created and shown.
    Uebergabe u{{&Formular_Schluessel_2, TeileArt}};
    oeffnen(QStringLiteral("TFLager"), TeileNr);
}

void _Kundenauftraege_In_Fertigung_Oeffnen(const QString& ArtikelNr)
{
    oeffnen(QStringLiteral("TFKundAuf_in_Fertigung"), ArtikelNr);
}

void _Auftrag_Teilestatus_Oeffnen(int AuftragNr, int AufPos)
{
    // Both numbers are passed as plain text, so a position 0 reaches the form as "0".
    Uebergabe u{{&Formular_Schluessel_2, QString::number(AufPos)}};
    oeffnen(QStringLiteral("TFAuftrag_Teilestatus"), QString::number(AuftragNr));
}

void _Disposition_Oeffnen(int AuftragNr, int AufPos, int FertigungsNr, bool Flag, bool Gesamt)
{
    Sanduhr s;
    // the first three keys go on every way out; the fourth is left for the
    // order disposition form, which clears it
    Uebergabe u{{&Formular_Schluessel, {}}, {&Formular_Schluessel_2, {}}, {&Formular_Schluessel_3, {}}};
    Formular_Schluessel_4.clear();
    QString typ;
    // If the order module does not exist the call does nothing, typ stays empty and the form opens
    // as for other orders.
    _Modul_Aufrufen(Formularregister().modul(QStringLiteral("T_dataAuftrag")), "_Auftragstyp_Holen",
                    Q_RETURN_ARG(QString, typ), Q_ARG(int, AuftragNr));
    // This order type gets no disposition window. The test comes before the keys are filled, so
    // they are still empty on this way out.
    if (typ == QLatin1String("Lieferplanauftrag"))
        return;
    Formular_Schluessel = QString::number(AuftragNr);
    Formular_Schluessel_2 = QString::number(AufPos);
    Form* f = nullptr;
    // The overall view gets only order and position; the third and fourth key stay empty for it.
    if (Gesamt) {
        f = erzeugen(QStringLiteral("TFDisposition"), nullptr);
    } else {
        Formular_Schluessel_3 = Flag ? QStringLiteral("J") : QStringLiteral("N");
        // A production number of 12 is passed as "12", while 0 or less becomes "-1".
        Formular_Schluessel_4 = FertigungsNr > 0 ? QString::number(FertigungsNr) : QStringLiteral("-1");
        f = erzeugen(QStringLiteral("TFDispoAuftrag"), nullptr);
        // Without the form nobody would clear the fourth key, and the next window reading it would
        // get a stale number.
        if (!f)
            Formular_Schluessel_4.clear();
    }
    if (f)
        f->show();
}

// --- overviews -----------------------------------------------------------------------------

bool _Zolltarifnummern_Oeffnen(QWidget* Owner, bool Anzeigen)
{
    // zeigen accepts a null form, so the result is true even when the class is not registered; the
    // message has then been shown already. The overview routines that follow work the same way.
    zeigen(erzeugen(QStringLiteral("TFZolltarifnummern"), Owner), Anzeigen, 0);
    return true;
}

bool _Zolltarifnummern_Warengruppen_Oeffnen(QWidget* Owner, bool Anzeigen)
{
    zeigen(erzeugen(QStringLiteral("TFZolltarifnummernArtikelGruppen"), Owner), Anzeigen, 0);
    return true;
}

bool _Kostenstellen_Oeffnen(QWidget* Owner, bool Anzeigen)
{
    zeigen(erzeugen(QStringLiteral("TFKostenst"), Owner), Anzeigen, 0);
    return true;
}

bool _Systemeinstellungen_Oeffnen(QWidget*, bool Anzeigen)
{
    // The owner passed in is ignored: the window belongs to the main window.
    zeigen(erzeugen(QStringLiteral("TFSystemEinstellung"), nullptr), Anzeigen, 0);
    return true;
}

bool _QS_Berichte_Oeffnen(QWidget* Owner, bool Anzeigen)
{
    Form* f = nullptr;
    return _QS_Berichte_Uebersicht_Oeffnen(Owner, Anzeigen, f);
}

bool _QS_Berichte_Uebersicht_Oeffnen(QWidget* Owner, bool Anzeigen, Form*& Formular)
{
    // Hands the form out to the caller. It is null when the class cannot be opened, and with
    // Anzeigen false it exists but is still hidden.
    Formular = erzeugen(QStringLiteral("TFQSBerichteUebersicht"), Owner);
    zeigen(Formular, Anzeigen, 0);
    return true;
}

bool _QS_Bericht_Oeffnen(int BerichtNr)
{
    if (BerichtNr < 1)
        return false;
    Sanduhr s;
    // The report number travels in Auswahl_Nummer here and not in Formular_Schluessel, and it is
    // cleared again once the form has been shown.
    Uebergabe u{{&Auswahl_Nummer, QString::number(BerichtNr)}};
    if (Form* f = erzeugen(QStringLiteral("TFQS_Bericht"), nullptr))
        f->show();
    return true;
}

void _Ladungstraeger_Oeffnen()
{
    if (Form* f = erzeugen(QStringLiteral("TFPalettenart"), nullptr))
        f->show();
}

void _EDI_Gesamtansicht_Oeffnen(QWidget* Owner, const QString& Eintrag)
{
    Sanduhr s;
    Form* f = erzeugen(QStringLiteral("TFEDI_Haupt"), Owner);
    if (!f)
        return;
    // Set before show, so the entry is known when the window appears.
    setzen(f, "Eintrag", Eintrag);
    f->show();
}

void _EDI_Ladungstraeger_Zuordnung_Oeffnen(const QString& ArtikelNr, const QString& KundenNr, int Art)
{
    Sanduhr s;
    Form* f = erzeugen(QStringLiteral("TFEDI_LadungsraegerZuordnung"), nullptr);
    if (!f)
        return;
    // Here the window is shown first and gets its filter afterwards.
    f->show();
    _Modul_Aufrufen(f, "_Filter_Setzen", Q_ARG(QString, ArtikelNr), Q_ARG(QString, KundenNr), Q_ARG(int, Art));
}

int _Reservierungen_Oeffnen(const QString& Sortierung, int TeileArtIndex, int StatusIndex, const QString& TeileNr,
                            int AuftragNr, int AufPos)
{
    Sanduhr s;
    Form* f = erzeugen(QStringLiteral("TFReservierungen"), nullptr);
    if (!f)
        return 1;
    _Modul_Aufrufen(f, "_Sortierung_Setzen", Q_ARG(QString, Sortierung));
    // Remembers whether the caller narrowed the list. With TeileNr "A1" and zeros elsewhere, only
    // TeileNr is set and the list is loaded at the end.
    bool filter = false;
    // An index of 0 or less counts as no restriction, just as the numbers below do.
    if (TeileArtIndex > 0) {
        setzen(f, "TeileArtIndex", TeileArtIndex);
        filter = true;
    }
    if (StatusIndex > 0) {
        setzen(f, "StatusIndex", StatusIndex);
        filter = true;
    }
    if (!TeileNr.isEmpty()) {
        setzen(f, "TeileNr", TeileNr);
        filter = true;
    }
    if (AuftragNr > 0) {
        setzen(f, "AuftragNr", AuftragNr);
        filter = true;
    }
    if (AufPos > 0) {
        setzen(f, "AufPos", AufPos);
        filter = true;
    }
    // Without a restriction the form only gets the current time as its end date, and the refresh
    // further down is left out.
    if (!filter)
        setzen(f, "BisDatum", QDateTime::currentDateTime());
    f->show();
    // The refresh comes last, after the filters are set and the window is visible.
    if (filter)
        aufrufen(f, "BtAktualisierenClick");
    return 1;
}

void _Angebotsuebersicht_Oeffnen(int KundenNr)
{
    Sanduhr s;
    Form* f = erzeugen(QStringLiteral("TFAngebotUebersicht"), nullptr);
    if (!f)
        return;
    // Without a customer the list starts 30 days back, on 31 March at 1 March. With a customer the
    // start date stays as the form set it.
    if (KundenNr < 1)
        setzen(f, "VonDatum", QDate::currentDate().addDays(-30));
    else
        setzen(f, "KundenNr", KundenNr);
    f->show();
    aufrufen(f, "BtAktualisierenClick");
}

void _Fertigungsuebersicht_Oeffnen(int AuftragNr)
{
    Sanduhr s;
    Form* f = erzeugen(QStringLiteral("TFFertigungsuebersicht2"), nullptr);
    if (!f)
        return;
    // For 0 or less the field keeps what the form put there on creation.
    if (AuftragNr > 0)
        setzen(f, "AuftragNr", AuftragNr);
    f->show();
}

void _ForeCast_Stamm_Oeffnen(const QString& ArtikelNr)
{
    Sanduhr s;
    Form* f = erzeugen(QStringLiteral("TFForeCast_Stamm"), nullptr);
    if (!f)
        return;
    setzen(f, "ArtikelNr", ArtikelNr);
    // The routine is called without arguments, so the article number has to be in the form before
    // this call.
    aufrufen(f, "_Artikel_Laden");
    f->show();
}

void _Bestelluebersicht_Oeffnen(const QString& TeileNummern)
{
    Sanduhr s;
    Form* f = erzeugen(QStringLiteral("TFOffBest"), nullptr);
    if (!f)
        return;
    if (!TeileNummern.isEmpty())
        setzen(f, "TeileNr", TeileNummern);
    f->show();
    // Started after the part number is set, so that the search can use it. An empty text leaves
    // the form's own preset untouched.
    aufrufen(f, "BtStartenClick");
}

void _Anforderungen_Oeffnen(const QString& TeileNr, int StatusIndex)
{
    Sanduhr s;
    Form* f = erzeugen(QStringLiteral("TFAnforderung"), nullptr);
    if (!f)
        return;
    setzen(f, "TeileNr", TeileNr);
    _Modul_Aufrufen(f, "_Set_Anforderungsstatus", Q_ARG(int, StatusIndex));
    // In this window the search runs before the window is shown; part number and status have to be
    // set by then.
    aufrufen(f, "BtStartenClick");
    f->show();
}

void _Umsatzauswertung_Oeffnen(const QString& Text1, const QString& Text2, int Zahl)
{
    if (!_dataGlobal)
        return;
    Sanduhr s;
    // Must come after the null test, since it dereferences the data module, and before the
    // assignments, since it empties the block first. The block is emptied again on leaving, so the
    // form has to take the values over while it is created or shown.
    UebergabeBlock block(*_dataGlobal);
    _dataGlobal->Uebergabe_Text_1 = Text1;
    _dataGlobal->Uebergabe_Text_2 = Text2;
    _dataGlobal->Uebergabe_Zahl_2 = Zahl;
    if (Form* f = erzeugen(QStringLiteral("TFUmsatz"), nullptr))
        f->show();
}

void _Nachkalkulation_Auftrag_Oeffnen(int AuftragNr, int AufPos, const QString& ArtikelNr)
{
    Sanduhr s;
    // Zero is passed as "0" and not as an empty key; that is what the form gets when
    // _Nachkalkulation_Oeffnen calls with an article only.
    Uebergabe u{{&Formular_Schluessel, QString::number(AuftragNr)},
                {&Formular_Schluessel_2, QString::number(AufPos)}};
    Form* f = erzeugen(QStringLiteral("TFNkKundenauftrag"), nullptr);
    if (!f)
        return;
    f->show();
    // One given value is enough to leave the delivery dates alone. Only a call without order,
    // position and article is limited to the last 14 days: on 15 May that is 1 May to 15 May.
    if (AuftragNr != 0 || AufPos != 0 || !ArtikelNr.isEmpty()) {
        if (AuftragNr > 0)
            setzen(f, "AuftragNr", AuftragNr);
        if (AufPos > 0)
            setzen(f, "AufPos", AufPos);
        if (!ArtikelNr.isEmpty())
            setzen(f, "ArtikelNr", ArtikelNr.trimmed());
    } else {
        setzen(f, "LieferDatumVon", QDate::currentDate().addDays(-14));
        setzen(f, "LieferDatumBis", QDate::currentDate());
    }
}

void _Nachkalkulation_Oeffnen(const QString& ArtikelNr) { _Nachkalkulation_Auftrag_Oeffnen(0, 0, ArtikelNr); }

void _Lageruebersicht_Oeffnen(const QString& TeileArt, int Nummer1, int Nummer2)
{
    Sanduhr s;
    Form* f = erzeugen(QStringLiteral("TFLagerUebersicht"), nullptr);
    if (!f)
        return;
    // Both numbers are set to 0 before the window is shown; the ones actually given follow after
    // show.
    setzen(f, "Nummer_1", 0);
    setzen(f, "Nummer_2", 0);
    f->show();
    if (Nummer1 > 0)
        setzen(f, "Nummer_1", Nummer1);
    if (Nummer2 > 0)
        setzen(f, "Nummer_2", Nummer2);
    // Only "M" is passed through; other kinds, an empty one included, select page "A".
    _Modul_Aufrufen(f, "_Seite_Setzen", Q_ARG(QString, TeileArt == QLatin1String("M") ? TeileArt : QStringLiteral("A")));
    // This routine sets neither key itself, so what is dropped here was put there by others before
    // or during the opening.
    Formular_Schluessel.clear();
    Formular_Schluessel_2.clear();
}

void _Auftragsuebersicht_Kunde_Oeffnen(const QString& KundenNr)
{
    Sanduhr s;
    Form* f = erzeugen(QStringLiteral("TFOffKundAuf2"), nullptr);
    if (!f)
        return;
    f->show();
    bool gefunden = false;
    _Modul_Aufrufen(f, "_Kunde_Filter_Setzen", Q_RETURN_ARG(bool, gefunden), Q_ARG(QString, KundenNr));
    setzen(f, "cbStatus", 2);
    // Customer filter and status have to be set before the start, because the click routine takes
    // no arguments.
    aufrufen(f, "BtStartenClick");
}

void _GeoDatei_Anzeigen(const QString& Pfad, const QString& ArtikelNr)
{
    Form* f = erzeugen(QStringLiteral("TGeoFileF"), nullptr);
    if (!f)
        return;
    setzen(f, "GeoDatei", Pfad);
    setzen(f, "ArtikelNr", ArtikelNr);
    // Called by name once both values are set, so that it finds path and article in the form.
    aufrufen(f, "FormShow");
    f->show();
}

// --- lists -------------------------------------------------------------------------------------

bool _Personalliste_Oeffnen(QWidget* Owner, bool Anzeigen, int Modus)
{
    // A missing right is the only case that gives false; a class that cannot be opened still ends
    // in true.
    if (rechtFehlt(QStringLiteral("FPersList")))
        return false;
    Form* f = erzeugen(QStringLiteral("TFPersList"), Owner);
    zeigen(f, Anzeigen, Modus);
    return true;
}

bool _Personalliste_Auswahl(QWidget* Owner, bool Anzeigen, int Modus, int& PersonalNr)
{
    if (rechtFehlt(QStringLiteral("FPersList")))
        return false;
    Uebergabe u{{&Auswahl_Nummer, {}}};
    Form* f = erzeugen(QStringLiteral("TFPersList"), Owner);
    zeigen(f, Anzeigen, Modus);
    // Overwritten in each case: with nothing chosen PersonalNr becomes 0. A choice is to be
    // expected only with mode 1, because with mode 0 the list is still open here.
    PersonalNr = zahl(Auswahl_Nummer);
    return true;
}

bool _Kostenstellenliste_Oeffnen(QWidget* Owner, bool Anzeigen, int Modus, int& Nummer, QString& Name)
{
    Uebergabe u{{&Auswahl_Nummer, {}}, {&Auswahl_Name, {}}};
    Form* f = erzeugen(QStringLiteral("TFKostlist"), Owner);
    zeigen(f, Anzeigen, Modus);
    if (!Auswahl_Nummer.isEmpty()) {
        bool ok = false;
        const int n = Auswahl_Nummer.trimmed().toInt(&ok);
        // A text that is no number raises an error here instead of becoming 0 as in the other
        // lists. The hand-over strings are still cleared while the exception leaves the routine.
        if (!ok)
            throw std::invalid_argument(
                QStringLiteral("'%1' ist kein gültiger Integerwert").arg(Auswahl_Nummer).toStdString());
        Nummer = n;
    }
    // The name is overwritten even when nothing was chosen, whereas Nummer then keeps its old
    // value.
    Name = Auswahl_Name;
    return true;
}

bool _Auftragsliste_Oeffnen(QWidget* Owner, bool Anzeigen, int Modus, int& AuftragNr)
{
    Uebergabe u{{&Auswahl_Nummer, {}}};
    Form* f = erzeugen(QStringLiteral("TFAufliste"), Owner);
    zeigen(f, Anzeigen, Modus);
    // Without a choice AuftragNr keeps the caller's value, unlike PersonalNr in
    // _Personalliste_Auswahl.
    if (!Auswahl_Nummer.isEmpty())
        AuftragNr = zahl(Auswahl_Nummer);
    return true;
}

bool _Artikelliste_Oeffnen(QWidget* Owner, bool Anzeigen, int Modus, QString& ArtikelNr, QString& Name,
                           QString& MehNr)
{
    pickLeeren();
    Form* f = nullptr;
    {
        Sanduhr s;
        // The list is reused and therefore not freed here. Its owner is the main window, whatever
        // the caller passed.
        f = einzelListe(QStringLiteral("TFArtListe"), Artikelliste_Erzeugt);
        Q_UNUSED(Owner);
    }
    zeigen(f, Anzeigen, Modus);
    // The three results are taken over even when empty, so leaving the list without a choice wipes
    // the caller's values.
    ArtikelNr = Auswahl_Nummer;
    Name = Auswahl_Name;
    MehNr = Auswahl_Zusatz;
    pickLeeren();
    return true;
}

int _Materialliste_Anzeigen()
{
    // The same instance serves _Materialliste_Auswahl_Filter, so it is not freed after the modal
    // run.
    Form* f = einzelListe(QStringLiteral("TFMatlist"), Materialliste_Erzeugt);
    if (!f)
        return mv::vcl::mrNone;
    setzen(f, "NeuesMaterialErlaubt", true);
    return f->showModal();
}

// --- picks ---------------------------------------------------------------------------------------

bool _Kundenliste_Auswahl_Name(int& KundenNr, QString& Name)
{
    const Pick p = listeAuswaehlen(QStringLiteral("TFKundlist"));
    // Without a pick both results stay untouched. The other picks built on listeAuswaehlen keep to
    // this too.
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
    // Passes the caller's present supplier as key, with 0 going in as "0".
    Uebergabe u{{&Formular_Schluessel, QString::number(LiefNr)}};
    Auswahl_Nummer.clear();
    Auswahl_Name.clear();
    Form* f = erzeugen(QStringLiteral("TFLiefLst"), nullptr);
    if (!f)
        return false;
    // The form is freed when this call returns; that does no harm, as the choice is read from the
    // global strings and not from the form.
    const int ergebnis = modalFrei(f);
    // Either sign is enough: a filled number counts without OK, and OK without a number gives
    // LiefNr 0.
    if (ergebnis == mv::vcl::mrOk || !Auswahl_Nummer.isEmpty()) {
        LiefNr = zahl(Auswahl_Nummer);
        Name = Auswahl_Name;
        return true;
    }
    return false;
}

bool _Kostenstellenliste_Auswahl(int& Nummer)
{
    const Pick p = listeAuswaehlen(QStringLiteral("TFKostlist"));
    if (p.nummer.isEmpty())
        return false;
    Nummer = zahl(p.nummer);
    return true;
}

bool _Artikelliste_Auswahl_Daten(QString& ArtikelNr, QString& Name, QString& ArtikelTyp, QString& MehNr)
{
    pickLeeren();
    // The article type has no Auswahl_ string of its own and comes back in Uebergabe_Text_1. It is
    // emptied before and after the run, so that no old text passes for a type.
    if (_dataGlobal)
        _dataGlobal->Uebergabe_Text_1.clear();
    Form* f = einzelListe(QStringLiteral("TFArtListe"), Artikelliste_Erzeugt);
    if (f)
        f->showModal();
    // Number, name and unit are copied before the strings are cleared. If the list could not be
    // created they are empty and the routine ends with false.
    const Pick p{Auswahl_Nummer, Auswahl_Name, Auswahl_Zusatz};
    const QString typ = _dataGlobal ? _dataGlobal->Uebergabe_Text_1 : QString();
    pickLeeren();
    if (_dataGlobal)
        _dataGlobal->Uebergabe_Text_1.clear();
    if (p.nummer.isEmpty())
        return false;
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
    // The customer is set before the list is shown, and only when it is above 0; otherwise the
    // list opens unrestricted.
    const Pick p = listeAuswaehlen(QStringLiteral("TFAufliste"), [KundenNr](Form* f) {
        if (KundenNr > 0)
            setzen(f, "KundenNr", KundenNr);
    });
    if (p.nummer.isEmpty())
        return false;
    AuftragNr = zahl(p.nummer);
    return true;
}

bool _Materialliste_Auswahl_Filter(const QString& TrumpfNr, int, int FormatArt, bool MitBestand, bool FreierBestand,
                                   int& MaterialNr, int, QString& Name, QString& Werkstoff, double& FormatX,
                                   double& FormatY, double& FormatZ)
{
    Sanduhr s(Qt::BusyCursor);
    Uebergabe u{{&Auswahl_Nummer, {}}, {&Auswahl_Zusatz, {}}};
    Form* f = einzelListe(QStringLiteral("TFMatlist"), Materialliste_Erzeugt);
    if (!f)
        return false;
    // Material number, Trumpf number and thickness count as filters; format kind and the stock
    // flags do not, so they alone start no search.
    bool filter = false;
    // MaterialNr is both input and result: a value above 0 presets the list.
    if (MaterialNr > 0) {
        setzen(f, "MaterialNr", MaterialNr);
        filter = true;
    }
    if (!TrumpfNr.trimmed().isEmpty()) {
        setzen(f, "TrumpfNr", TrumpfNr.trimmed());
        filter = true;
    }
    if (FormatZ > 0) {
        // "#.###": up to three decimals, German decimal comma
        QString z = QLocale(QLocale::German).toString(FormatZ, 'f', 3);
        // Strips zeros, then the comma: 2.5 goes from "2,500" to "2,5", and 10 from "10,000" over
        // "10," to "10". Testing for the comma ends the loop there, so the zero of "10" survives.
        while (z.contains(QLatin1Char(',')) && (z.endsWith(QLatin1Char('0')) || z.endsWith(QLatin1Char(','))))
            z.chop(1);
        setzen(f, "FormatZ", z);
        filter = true;
    }
    // Kinds 1 to 3 become the indices 0 to 2; another value leaves the form's setting alone.
    if (FormatArt >= 1 && FormatArt <= 3)
        setzen(f, "FormatIndex", FormatArt - 1);
    // Set on each call, false included, because the list is reused and could still hold the flags
    // of the previous call.
    setzen(f, "MitBestand", MitBestand);
    setzen(f, "FreierBestand", FreierBestand);
    if (filter)
        aufrufen(f, "BtSQLstartenClick");
    s.modal(f);
    // The choice can be read after the modal run because this list is not freed. A number of 0 or
    // less means nothing was chosen, and the caller's values then stay as they were.
    const int nr = lesen(f, "Gewaehlt_MaterialNr").toInt();
    if (nr <= 0)
        return false;
    MaterialNr = nr;
    Name = lesen(f, "Gewaehlt_Name").toString();
    Werkstoff = lesen(f, "Gewaehlt_Werkstoff").toString();
    FormatX = lesen(f, "Gewaehlt_X").toDouble();
    FormatY = lesen(f, "Gewaehlt_Y").toDouble();
    FormatZ = lesen(f, "Gewaehlt_Z").toDouble();
    return true;
}

bool _Materialliste_Auswahl_Format(int& MaterialNr, int, QString& Name, QString& Werkstoff, double& FormatX,
                                   double& FormatY, double& FormatZ)
{
    // Kind 3 selects format index 2. MaterialNr and FormatZ act as filters here too when the
    // caller passes them above 0.
    return _Materialliste_Auswahl_Filter(QString(), 0, 3, false, false, MaterialNr, 0, Name, Werkstoff, FormatX,
                                         FormatY, FormatZ);
}

bool _Materialliste_Auswahl_TrumpfNr(const QString& TrumpfNr, int& MaterialNr)
{
    QString name, werkstoff;
    // A thickness of 0 sets no thickness filter. Name, material and dimensions are thrown away;
    // only the number reaches the caller.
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
    // Emptied first, so the caller gets no old entries when the form cannot be created. The
    // pointer may be null if only the modal result matters.
    if (Ergebnis)
        Ergebnis->clear();
    // The flag is only read here and, unlike in einzelListe, not set; while it is false, each call
    // creates a new form.
    Form* f = VkArtikelliste_Erzeugt ? Formularregister().letzteInstanz(QStringLiteral("TFVkArtListe")) : nullptr;
    if (!f)
        f = erzeugen(QStringLiteral("TFVkArtListe"), nullptr);
    if (!f)
        return mv::vcl::mrNone;
    if (!KundenNr.trimmed().isEmpty())
        _Modul_Aufrufen(f, "_Kunde_Waehlen", Q_ARG(QString, KundenNr), Q_ARG(bool, true));
    const int ergebnis = f->showModal();
    // Read whatever the modal result is, so the caller has to look at the returned value before
    // using the entries.
    if (Ergebnis)
        *Ergebnis = lesen(f, "Gewaehlte_Eintraege").toStringList();
    return ergebnis;
}

// --- modal dialogs -----------------------------------------------------------------------------

namespace {
// Shared body of the three storage dialogs; Kurz is null for those without a short name. The
// results change only when the dialog ends with OK.
bool lagerAuswahl(const QString& klasse, int& Nummer, QString& Name, QString* Kurz)
{
    Form* f = erzeugen(klasse, nullptr);
    if (!f)
        return false;
    // The guard holds until the end of the routine, so the form still exists when its values are
    // read after the modal run.
    Freigabe frei(f);
    if (f->showModal() != mv::vcl::mrOk)
        return false;
    Nummer = lesen(f, "Nummer").toInt();
    Name = lesen(f, "Name").toString();
    if (Kurz)
        *Kurz = lesen(f, "Kurz").toString();
    return true;
}

bool gruppenAuswahl(const QString& klasse, int& GruppenNr, QString& Name, const bool* Flag)
{
    Form* f = erzeugen(klasse, nullptr);
    if (!f)
        return false;
    Freigabe frei(f);
    // A null pointer means that the dialog takes no flag, which differs from passing false.
    if (Flag)
        setzen(f, "Flag", *Flag);
    // Hands in the present group, which is overwritten only after OK.
    setzen(f, "GruppenNr", GruppenNr);
    if (f->showModal() != mv::vcl::mrOk)
        return false;
    GruppenNr = lesen(f, "GruppenNr").toInt();
    Name = lesen(f, "GruppenName").toString();
    return true;
}
} // namespace

bool _Lagerkategorie_Auswahl(int& Nummer, QString& Name, QString& Kurz)
{
    return lagerAuswahl(QStringLiteral("TfrmLagerKategorieAuswahl"), Nummer, Name, &Kurz);
}

bool _Lagerort_Auswahl(int& Nummer, QString& Name)
{
    return lagerAuswahl(QStringLiteral("TfrmLagerortAuswahl"), Nummer, Name, nullptr);
}

bool _Lagertyp_Auswahl(int& Nummer, QString& Name)
{
    return lagerAuswahl(QStringLiteral("TfrmLagerTypAuswahl"), Nummer, Name, nullptr);
}

int _Angebot_Auswahl(QWidget* Owner, QVariantMap& SchnellAngebot, const QString& KundenNr, int Auswahlmodus)
{
    Form* f = erzeugen(QStringLiteral("TFAngebotAuswahl"), Owner);
    if (!f)
        return 0;
    Freigabe frei(f);
    _Modul_Aufrufen(f, "_Set_Kunde", Q_ARG(QString, KundenNr));
    _Modul_Aufrufen(f, "_Set_Auswahlmodus", Q_ARG(int, Auswahlmodus));
    setzen(f, "SchnellAngebot", SchnellAngebot);
    f->showModal();
    // Written back however the dialog was closed; the return value tells the caller what was
    // chosen, and 0 also stands for a dialog that could not be opened.
    SchnellAngebot = lesen(f, "SchnellAngebot").toMap();
    return lesen(f, "Auswahl").toInt();
}

bool _Fremdsprachtext_Uebernehmen(QWidget* Owner, bool Anzeigen, const QString& Text)
{
    Form* f = erzeugen(QStringLiteral("TFFremdSprachTextUebernahme"), Owner);
    if (!f)
        return false;
    Freigabe frei(f);
    _Modul_Aufrufen(f, "_Text_Anfuegen", Q_ARG(QString, Text));
    // With Anzeigen false the form is not shown: the result is false, and the guard frees the form
    // together with the text just added.
    return Anzeigen && f->showModal() == mv::vcl::mrOk;
}

int _Text_Bearbeiten(QWidget*, const QString& Caption, const QString& Titel, const QString&, QWidget*, int Modus,
                     mv::db::DataSet* DataSet, const QString& Feldname, QString& Text)
{
    Form* f = erzeugen(QStringLiteral("TFArtikelbez"), nullptr);
    if (!f)
        return mv::vcl::mrNone;
    Freigabe frei(f);
    _Modul_Aufrufen(f, "_Set_Caption", Q_ARG(QString, Caption));
    _Modul_Aufrufen(f, "_Set_Titel", Q_ARG(QString, Titel));
    _Modul_Aufrufen(f, "_Set_Hinweistext", Q_ARG(QString, Caption));
    // the editor's own modes: 1 free text, 0 a data-bound field
    _Modul_Aufrufen(f, "_Set_Modus", Q_ARG(int, Modus == 0 ? 1 : 0));
    // Mode 0 works on a copy of Text, while the other modes bind the editor to the field of the
    // data set. The Q_ARG type has to be QObject* exactly as the editor declares it, since the
    // call compares type names.
    if (Modus == 0)
        _Modul_Aufrufen(f, "_Set_Text", Q_ARG(QString, Text));
    else
        _Modul_Aufrufen(f, "_Set_Datenfeld", Q_ARG(QObject*, DataSet), Q_ARG(QString, Feldname));
    const int ergebnis = f->showModal();
    // Only free text is fetched back, and only after OK; otherwise Text keeps its value.
    if (Modus == 0 && ergebnis == mv::vcl::mrOk)
        Text = lesen(f, "Text").toString();
    return ergebnis;
}

bool _Text_Anzeigen(QWidget* Owner, const QString& Caption, const QString& Titel, const QString& PanelTitel,
                    const QString& Text)
{
    Form* f = erzeugen(QStringLiteral("TFArtikelbez"), Owner);
    if (!f)
        return true;
    Freigabe frei(f);
    _Modul_Aufrufen(f, "_Set_Caption", Q_ARG(QString, Caption));
    _Modul_Aufrufen(f, "_Set_Titel", Q_ARG(QString, Titel));
    _Modul_Aufrufen(f, "_Set_Bezeichnung", Q_ARG(QString, PanelTitel));
    // Shown as free text, without a data set. What the user changes in the window is not read
    // back.
    _Modul_Aufrufen(f, "_Set_Modus", Q_ARG(int, 1));
    _Modul_Aufrufen(f, "_Set_Text", Q_ARG(QString, Text));
    f->showModal();
    return true;
}

bool _Materialtext_Bearbeiten(QWidget* Owner, const QString& Caption, const QString& Titel, const QString&,
                              const QString& PanelTitel, mv::db::DataSet* DataSet, const QString& Feldname)
{
    Form* f = erzeugen(QStringLiteral("TFArtikelbez"), Owner);
    if (!f)
        return true;
    Freigabe frei(f);
    _Modul_Aufrufen(f, "_Set_Caption", Q_ARG(QString, Caption));
    _Modul_Aufrufen(f, "_Set_Titel", Q_ARG(QString, Titel));
    _Modul_Aufrufen(f, "_Set_Bezeichnung", Q_ARG(QString, PanelTitel));
    // Editor mode 0 goes with the data field set in the next call; nothing is fetched from the
    // form afterwards.
    _Modul_Aufrufen(f, "_Set_Modus", Q_ARG(int, 0));
    _Modul_Aufrufen(f, "_Set_Datenfeld", Q_ARG(QObject*, DataSet), Q_ARG(QString, Feldname));
    f->showModal();
    return true;
}

void _Inventurbuchung_Oeffnen(QWidget* Owner, int Buchungsmodus, const QString& TeileNr, const QString& TeileArt,
                              double Menge, int LagerortNr, int ChargenNr, double Wert2, const QString& Bemerkung)
{
    if (!_dataGlobal)
        return;
    // Lives until the modal dialog has ended, so the booking values are available to the dialog
    // all the while. modalFrei frees the form first, and the block is cleared after that.
    UebergabeBlock block(*_dataGlobal);
    _dataGlobal->Uebergabe_Text_1 = TeileNr;
    _dataGlobal->Uebergabe_Text_2 = TeileArt;
    _dataGlobal->Uebergabe_Text_3 = Bemerkung;
    _dataGlobal->Uebergabe_Wert_1 = Menge;
    _dataGlobal->Uebergabe_Zahl_1 = LagerortNr;
    _dataGlobal->Uebergabe_Zahl_2 = ChargenNr;
    _dataGlobal->Uebergabe_Wert_2 = Wert2;
    Form* f = erzeugen(QStringLiteral("TFInventurBuchungen"), Owner);
    if (!f)
        return;
    setzen(f, "Buchungsmodus", Buchungsmodus);
    modalFrei(f);
}

bool _Versandauftragstyp_Auswahl(QWidget* Owner, int& Versandauftragsart)
{
    Form* f = erzeugen(QStringLiteral("TFVersandauftragTyp"), Owner);
    if (!f)
        return false;
    Freigabe frei(f);
    f->showModal();
    // The dialog's own flag decides here, not the modal result. After an abort the caller's type
    // stays unchanged.
    if (lesen(f, "Abbruch").toBool())
        return false;
    Versandauftragsart = lesen(f, "Versandauftragsart").toInt();
    return true;
}

bool _Versandauftrag_Menge_Uebernehmen(QWidget* Owner, bool Flag, double& Menge, double MaxMenge,
                                       double& RestDifferenz)
{
    // Set first, so the caller finds a defined value on each way out.
    RestDifferenz = 0;
    Form* f = erzeugen(QStringLiteral("TFVersandauftrag_Menge"), Owner);
    if (!f)
        return false;
    Freigabe frei(f);
    _Modul_Aufrufen(f, "_Set_Menge", Q_ARG(double, Menge));
    setzen(f, "MaxMenge", MaxMenge);
    setzen(f, "Flag", Flag);
    f->showModal();
    const int ergebnis = lesen(f, "Ergebnis").toInt();
    // Result 0 takes the amount over: 30 out of a MaxMenge of 100 leaves RestDifferenz 70, and an
    // amount above MaxMenge makes it negative. Result 1 gives false; other results give true but
    // leave Menge as it was.
    if (ergebnis == 0) {
        double neu = 0;
        _Modul_Aufrufen(f, "_Get_Menge", Q_RETURN_ARG(double, neu));
        Menge = neu;
        RestDifferenz = MaxMenge - neu;
        return true;
    }
    return ergebnis != 1;
}

bool _Materialgruppe_Auswahl(int& GruppenNr, QString& Name, bool Flag)
{
    return gruppenAuswahl(QStringLiteral("TFMaterialgruppenAuswahl"), GruppenNr, Name, &Flag);
}

bool _Artikelgruppe_Auswahl(int& GruppenNr, QString& Name)
{
    return gruppenAuswahl(QStringLiteral("TFArtikelgruppenAuswahl"), GruppenNr, Name, nullptr);
}

bool _Kostenstellengruppe_Auswahl(int& GruppenNr, QString& Name, bool Flag)
{
    return gruppenAuswahl(QStringLiteral("TFKostenstellengruppenAuswahl"), GruppenNr, Name, &Flag);
}

bool _Artikelmenge_Eingeben(const QString& ArtikelNr, double& Menge, QDateTime& KundenDatum)
{
    Sanduhr s(Qt::BusyCursor);
    Form* f = erzeugen(QStringLiteral("TFArtikelMenge"), nullptr);
    if (!f)
        return false;
    Freigabe frei(f);
    setzen(f, "ArtikelNr", ArtikelNr);
    s.modal(f);
    // The article number doubles as the sign of success: if it is empty after the dialog, amount
    // and date are not taken over.
    if (lesen(f, "ArtikelNr").toString().isEmpty())
        return false;
    Menge = lesen(f, "Menge").toDouble();
    KundenDatum = lesen(f, "KundenDatum").toDateTime();
    return true;
}

bool _Termin_Aendern(int& ErstePosition, int& LetztePosition, QDateTime& Datum)
{
    // Held by a QPointer because the form may be deleted during its modal run; the pointer is then
    // null and the routine ends with false. The form is created directly and needs no
    // registration.
    QPointer<mv::comp::TTerminAenderungF> f =
        mv::vcl::createForm<mv::comp::TTerminAenderungF>(_Hauptfenster());
    f->FirstPosition = ErstePosition;
    f->LastPosition = LetztePosition;
    f->showModal();
    if (!f)
        return false;
    // The three values are copied first, since the form must not be read after freigeben.
    const int erste = f->FirstPosition;
    const int letzte = f->LastPosition;
    const QDate tag = f->ChosenDate;
    freigeben(f);
    // A first position of 0 or less means no change was chosen; positions and date then stay as
    // the caller passed them.
    if (erste <= 0)
        return false;
    ErstePosition = erste;
    LetztePosition = letzte;
    // The dialog yields only a day, so the time is set to midnight.
    Datum = QDateTime(tag, QTime(0, 0));
    return true;
}

void _Terminierung_Auftrag_Oeffnen(int AuftragNr, int AufPos)
{
    Form* f = erzeugen(QStringLiteral("TFrm_Terminierung_Auftrag"), nullptr);
    if (!f)
        return;
    // Both values have to be set before modalFrei, as the form no longer exists when that call
    // returns.
    setzen(f, "AuftragNr", AuftragNr);
    setzen(f, "AufPos", AufPos);
    modalFrei(f);
}

void _Ansprechpartner_Bearbeiten(int AnsprechNr, int KundenNr, const QString& Feldname)
{
    Form* f = erzeugen(QStringLiteral("TAnsprechpartnerBearbeitenF"), nullptr);
    if (!f)
        return;
    setzen(f, "AnsprechNr", AnsprechNr);
    setzen(f, "KundenNr", KundenNr);
    static const QStringList felder = {
        QStringLiteral("BRIEFANREDE"), QStringLiteral("NAME"), QStringLiteral("VORNAME"),
        QStringLiteral("FUNKTION"), QStringLiteral("EMAIL"), QStringLiteral("TELEFON"),
        QStringLiteral("MOBILTELEFON"), QStringLiteral("FAX"), QStringLiteral("ANSPRECH_WEIHNACHTSGESCHENK"),
        QStringLiteral("ANSPRECH_WEIHNACHTSKARTE"), QStringLiteral("NEWSLETTER_SPERRE")};
    // Only these field names are passed on, compared with exact case. With another name, or an
    // empty one, the dialog opens without a chosen field.
    if (felder.contains(Feldname))
        _Modul_Aufrufen(f, "_Fokus_Feld", Q_ARG(QString, Feldname));
    modalFrei(f);
}
