/*
 * Runs short database jobs for the group hierarchies and the material master, one transaction per
 * call. A public routine first calls datenbank(), which points ta_Exec at the current database,
 * and then hands _Transaktion_Ausfuehren a lambda that lets TGruppenpflege, TMaterialpflege or
 * _Naechste_Nummer do the work and stores the answer in a local variable. If that call fails, its
 * error is returned in place of the value. The tree fillers and group counts with a module's name
 * only choose a TGruppenart and forward to the general routine. All routines share the one
 * ta_Exec, and _Basisdaten() supplies the one object that owns it.
 */
#include "admin/basisdaten/databasisdaten.h"

#include <QCoreApplication>
#include <QTreeWidget>

#include "admin/basisdaten/gruppenpflege.h"
#include "admin/basisdaten/materialpflege.h"
#include "core/data/dataglobal.h"
#include "core/data/transaktionsabschluss.h"
#include "core/data/transaktionswaechter.h"
#include "core/launcher/formularregister.h"
#include "platform/db/error.h"
#include "platform/db/transaction.h"

namespace {

// Supply sources have no count message of their own, so their case leaves the switch and takes the
// neutral text at the end. Without a default branch, a compiler that warns about unhandled
// enumerators can point here when a kind is added.
QString zaehlfehler(TGruppenart art)
{
    switch (art) {
    case TGruppenart::Artikelgruppen:
        return QStringLiteral("Problem beim Ermitteln der Anzahl der Artikel für eine Warengruppe");
    case TGruppenart::Materialgruppen:
        return QStringLiteral("Problem beim Ermitteln der Anzahl von Materialien für Materialgruppe.");
    case TGruppenart::Kostenstellengruppen:
        return QStringLiteral("Problem beim Ermitteln der Anzahl der Kostenstellen für eine Kostenstellengruppe.");
    case TGruppenart::Bezugsquellen: break;
    }
    return QStringLiteral("Problem beim Ermitteln der Anzahl der Zuordnungen einer Gruppe.");
}

// Unlike in zaehlfehler, the text after the switch is specific: it names the supply sources. A
// newly added kind without a case here would therefore report the wrong hierarchy.
QString baumfehler(TGruppenart art)
{
    switch (art) {
    case TGruppenart::Artikelgruppen: return QStringLiteral("Problem beim Öffnen der Warengruppen für Strukturbaum.");
    case TGruppenart::Materialgruppen:
        return QStringLiteral("Problem beim Öffnen der Materialgruppen für Strukturbaum.");
    case TGruppenart::Kostenstellengruppen:
        return QStringLiteral("Problem beim Öffnen der Kostenstellengruppen für Strukturbaum.");
    case TGruppenart::Bezugsquellen: break;
    }
    return QStringLiteral("Fehler beim Ermitteln der Bezugsquellen.");
}

} // namespace

T_dataBasisdaten::T_dataBasisdaten(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("_dataBasisdaten"));
    ta_Exec = new mv::db::Transaction(this);
    ta_Exec->setObjectName(QStringLiteral("ta_Exec"));
    // Reads see the latest committed version of a row, and a lock conflict raises an error at once
    // instead of waiting, so a call on the main thread does not hang behind another user's lock.
    ta_Exec->setParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    // The constructor publishes the object itself, which is why _Basisdaten() can discard the
    // result of new. A second instance would take over the pointer.
    _dataBasisdaten = this;
}

T_dataBasisdaten::~T_dataBasisdaten()
{
    // The pointer is cleared only if it still means this object, so destroying an older instance
    // does not unpublish a newer one.
    if (_dataBasisdaten == this)
        _dataBasisdaten = nullptr;
    // ta_Exec is a child of this object and is deleted only later, in the QObject destructor, so
    // it can still be used here.
    transaktionAbschliessen(ta_Exec);
}

// The database is assigned anew on every call. Without _dataGlobal the transaction keeps whatever
// database it had, and that one is returned.
mv::db::Database* T_dataBasisdaten::datenbank()
{
    if (_dataGlobal)
        _dataGlobal->_Transaktion_DB_Setzen(ta_Exec);
    return ta_Exec->defaultDatabase();
}

TErgebnis<TGruppenbaum> T_dataBasisdaten::_Gruppenbaum(TGruppenart Art)
{
    TGruppenbaum baum;
    // This has to come before _Transaktion_Ausfuehren, because it gives ta_Exec the database on
    // which the work then runs.
    mv::db::Database* db = datenbank();
    if (const TErgebnis<> r = _Transaktion_Ausfuehren(
            ta_Exec, baumfehler(Art), [&] { baum = TGruppenpflege(Art, db, ta_Exec).laden(); },
            TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
        !r)
        return r;
    return baum;
}

TErgebnis<> T_dataBasisdaten::_Gruppenbaum_Fuellen(TGruppenart Art, QTreeWidget* Baum)
{
    // Leaves before any database access, so a missing tree control costs no select.
    if (!Baum)
        return TErgebnis<>::Abgebrochen();
    const TErgebnis<TGruppenbaum> baum = _Gruppenbaum(Art);
    // a hierarchy that could not be read leaves the tree empty
    baum.wertOder(TGruppenbaum()).fuellen(Baum);
    // The tree has been filled either way; returning baum as a TErgebnis<> drops the hierarchy but
    // still passes a read error to the caller.
    return baum;
}

TErgebnis<QString> T_dataBasisdaten::_Gruppen_ID_Liste(TGruppenart Art, int Nummer)
{
    // The hierarchy is read afresh for each list, so the numbers reflect the committed state at
    // the time of the call, not changes still open in an editor's transaction.
    const TErgebnis<TGruppenbaum> baum = _Gruppenbaum(Art);
    if (!baum)
        return baum;
    return baum->idListe(Nummer);
}

TErgebnis<int> T_dataBasisdaten::_Gruppe_Anzahl_Zuordnungen(TGruppenart Art, int Nummer)
{
    // The starting 0 never reaches the caller after a failure, because r is returned first. A
    // result of 0 therefore means that the count succeeded and found nothing.
    int anzahl = 0;
    mv::db::Database* db = datenbank();
    if (const TErgebnis<> r = _Transaktion_Ausfuehren(
            ta_Exec, zaehlfehler(Art), [&] { anzahl = TGruppenpflege(Art, db, ta_Exec).anzahlZugeordnet(Nummer); },
            TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
        !r)
        return r;
    return anzahl;
}

TErgebnis<> T_dataBasisdaten::_Warengruppen_Baum_Fuellen(QTreeWidget* Baum)
{
    return _Gruppenbaum_Fuellen(TGruppenart::Artikelgruppen, Baum);
}

TErgebnis<> T_dataBasisdaten::_Matgruppen_Baum_Fuellen(QTreeWidget* Baum)
{
    return _Gruppenbaum_Fuellen(TGruppenart::Materialgruppen, Baum);
}

TErgebnis<> T_dataBasisdaten::_Kostenstellengruppen_Baum_Fuellen(QTreeWidget* Baum)
{
    return _Gruppenbaum_Fuellen(TGruppenart::Kostenstellengruppen, Baum);
}

TErgebnis<> T_dataBasisdaten::_Bezugsquellen_Baum_Fuellen(QTreeWidget* Baum)
{
    return _Gruppenbaum_Fuellen(TGruppenart::Bezugsquellen, Baum);
}

TErgebnis<int> T_dataBasisdaten::_Anzahl_Artikel_Warengruppe(int Nummer)
{
    return _Gruppe_Anzahl_Zuordnungen(TGruppenart::Artikelgruppen, Nummer);
}

TErgebnis<int> T_dataBasisdaten::_Anzahl_Materialien_Gruppe(int Nummer)
{
    return _Gruppe_Anzahl_Zuordnungen(TGruppenart::Materialgruppen, Nummer);
}

TErgebnis<int> T_dataBasisdaten::_Anzahl_Kostenstellen_Gruppe(int Nummer)
{
    return _Gruppe_Anzahl_Zuordnungen(TGruppenart::Kostenstellengruppen, Nummer);
}

TErgebnis<int> T_dataBasisdaten::_Material_Nummer_Neu()
{
    int nummer = 0;
    mv::db::Database* db = datenbank();
    // no number is made up when the counter fails
    if (const TErgebnis<> r = _Transaktion_Ausfuehren(
            ta_Exec, QStringLiteral("Problem beim Ermitteln einer neuen Materialnummer."),
            [&] { nummer = _Naechste_Nummer(db, ta_Exec, QStringLiteral("MATSTAMM_NEXTMATERIALNR")); },
            TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
        !r)
        return r;
    return nummer;
}

TErgebnis<int> T_dataBasisdaten::_Materialien_Gruppe_Zuweisen(const QList<int>& Materialien, int Gruppe)
{
    int geaendert = 0;
    mv::db::Database* db = datenbank();
    // Assignment and commit both lie inside this call, so geaendert is handed out only once the
    // change is permanent.
    if (const TErgebnis<> r = _Transaktion_Ausfuehren(
            ta_Exec, QStringLiteral("Fehler beim Zuweisen der neuen Gruppe!"),
            [&] { geaendert = TMaterialpflege(db, ta_Exec).zuweisen(Materialien, Gruppe); },
            TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
        !r)
        return r;
    return geaendert;
}

TErgebnis<TDuplizierergebnis> T_dataBasisdaten::_Materialien_Duplizieren(const QList<int>& Materialien, int Gruppe)
{
    TDuplizierergebnis ergebnis;
    mv::db::Database* db = datenbank();
    if (const TErgebnis<> r = _Transaktion_Ausfuehren(
            ta_Exec, QStringLiteral("Fehler beim Neuanlegen der Materialien!"),
            [&] { ergebnis = TMaterialpflege(db, ta_Exec).duplizieren(Materialien, Gruppe); },
            TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
        !r)
        return r;
    return ergebnis;
}

// Creation is tried in two steps. The form register comes first, and its success shows only in
// _dataBasisdaten being set by the constructor; if the pointer is still null, the object is built
// directly. In the direct case the application object is the owner and deletes it at the end.
T_dataBasisdaten* _Basisdaten()
{
    if (_dataBasisdaten)
        return _dataBasisdaten;
    Formularregister().modulErzeugen(QStringLiteral("T_dataBasisdaten"), QCoreApplication::instance());
    if (!_dataBasisdaten)
        new T_dataBasisdaten(QCoreApplication::instance());
    return _dataBasisdaten;
}
