#pragma once
// TAppGuardVerwaltung: the writes of the rights administration, without a
// window: groups and users of the rights tables (with their checks and
// messages), the rights of single components that the object inspector
// sets, and what the inspector reads of them. The rights window and its
// dialogs call it; every change runs in the service's own transaction on
// the main connection under the transaction guard, every value is bound.
//
// Checks hold on every save, not only for new rows: a login name or group
// name that another row has is refused. The group " Default" (one leading
// blank, any case) can neither be changed nor deleted.
//
//   TAppGuardVerwaltung v;
//   TAppGuardAnwenderDaten a;  a.Nummer = -1;  a.NAME_ANMELDUNG = "MAX"; …
//   const TErgebnis<int> nr = v._Anwender_Speichern(a);  // refused: Abgelehnt
//   if (_Ergebnis_Zeigen(nr, "…") && *nr > 0) v._Anwender_Neu_Nacharbeiten(*nr);
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

#include "core/data/ergebnis.h"

namespace mv::db {
class Database;
class Transaction;
}

// a user as the user dialog edits it
struct TAppGuardAnwenderDaten {
    int Nummer = -1;  // -1: a new user
    QString NAME_ANREDE;
    QString NAME_ANMELDUNG;
    // the password typed in the clear; for an existing user empty keeps the
    // stored one (which is never shown)
    QString KENNWORT;
    int GRUPPEN_NR = 0;  // 0: no group chosen
    bool AG_PROGRAM_AENDERN = false;
    bool AG_USER_AENDERN = false;
    QString ARBEITSVERZEICHNIS;
    int PERSONAL_PERSNR = 0;  // 0: none
    QString SPRACHE_FREMD_1;
    QString SPRACHE_FREMD_2;
};

struct TAppGuardGruppe {
    int Nummer = 0;
    QString Name;
    QString Default;  // "J" or "N"
};

// the stored rights of one component of a form, as group names
struct TAppGuardObjektRecht {
    QString Komponente;
    QStringList Deaktiviert;
    QStringList NichtSichtbar;
};

class TAppGuardVerwaltung : public QObject {
    Q_OBJECT
public:
    // works on the main connection of _dataGlobal unless given one
    explicit TAppGuardVerwaltung(QObject* owner = nullptr, mv::db::Database* db = nullptr);
    ~TAppGuardVerwaltung() override;

    // --- the logged-in user ---------------------------------------------------------
    // AG_USER_AENDERN / AG_PROGRAM_AENDERN of the rights user Anwender_Nummer
    // (the built-in administrator may do both); Fehler ("Fehler beim
    // Ermitteln der Rechte des Anwenders.") when they cannot be read
    TErgebnis<bool> _Darf_Anwender_Aendern();
    TErgebnis<bool> _Darf_Sicherheit_Aendern();

    // --- groups ---------------------------------------------------------------------
    // every group, ordered by name; Fehler ("Problem beim Öffnen der Tabelle
    // Gruppen.") when they cannot be read
    TErgebnis<QList<TAppGuardGruppe>> _Gruppen();
    TErgebnis<QStringList> _Gruppennamen();
    // the number of the group a deleted group's users go to: the first group
    // by name flagged "J", else the first flagged "N"; 0 when there is none
    TErgebnis<int> _Default_Gruppe();
    // true for " Default" (one leading blank, any case)
    static bool _Ist_Feste_Gruppe(const QString& Name);
    // Stores a new group (Nummer -1, GRUPPEN_DEFAULT "N") or renames one.
    // A check that fails answers Abgelehnt with its message, a database
    // error Fehler ("Problem beim Speichern der Gruppe."); else the number of
    // the row (0 when the renamed row is gone).
    TErgebnis<int> _Gruppe_Speichern(int Nummer, const QString& Name);
    // Moves the group's users to the default group and deletes the group,
    // in one transaction. Abgelehnt with a message when the group is fixed,
    // or when no other group can take its users; Fehler ("Problem beim
    // Löschen der Gruppe") on a database error (rolled back).
    TErgebnis<> _Gruppe_Loeschen(int Nummer);

    // --- users ------------------------------------------------------------------------
    // the login names; Fehler ("Problem beim Öffnen der Tabelle Anwender.")
    TErgebnis<QStringList> _Anmeldenamen();
    // the stored user (KENNWORT empty); false when there is none, Fehler
    // ("Problem beim Öffnen der Tabelle Anwender.") when it cannot be read
    TErgebnis<bool> _Anwender_Lesen(int Nummer, TAppGuardAnwenderDaten& Daten);
    // Checks and stores the user (a new one numbered by
    // APPGUARD_USER_NEXTNUMMER, its password hashed); the number (0 when the
    // changed row is gone). A check that fails answers Abgelehnt with its
    // message, a database error Fehler ("Problem beim Speichern des
    // Anwenders.").
    TErgebnis<int> _Anwender_Speichern(const TAppGuardAnwenderDaten& Daten);
    // After a new user: the USERDATEN row and the database login (on a
    // server; with the users' database password of the settings). Fehler
    // when the user cannot be read, or the row or the login cannot be made.
    TErgebnis<> _Anwender_Neu_Nacharbeiten(int Nummer);
    // After a rename: the USERDATEN row follows the login name (true when
    // there was one); Fehler when it could not be changed.
    TErgebnis<bool> _Anwender_Umbenannt_Nacharbeiten(const QString& Alt, const QString& Neu);
    // Deletes the user; on a server its database login is dropped as well.
    // Done with a note for the user when the login could not be dropped
    // ("" when none); Fehler ("Problem beim Löschen des Anwenders") when the
    // delete failed (rolled back) or the user could not be read first.
    TErgebnis<QString> _Anwender_Loeschen(int Nummer);

    // --- rights of single components (the object inspector) ---------------------------
    // The reads of the inspector answer Fehler with "Problem beim Öffnen der
    // Tabelle Formulare." / "… Rechte." when the database fails.
    // the NUMMER of the form class (without regard to case), -1 when none
    TErgebnis<int> _Formular_Nummer(const QString& Klasse);
    // group number -> right (0, 1, 2) of the component's stored rights
    TErgebnis<QMap<int, int>> _Rechte_Komponente(const QString& Klasse, const QString& Komponente);
    // Stores the right of one group: 2 for "Nicht sichtbar", 1 for
    // "Deaktiviert" (a grid column cannot be disabled: 2), 0 deletes the
    // row; a component that may not get rights gets 0. The form is
    // registered when it is not. Fehler (AppGuard_Recht_Fehler) on an error
    // (rolled back).
    TErgebnis<> _Recht_Speichern(const QString& Klasse, const QString& Komponente, int GruppenNr, int Recht,
                          bool GridSpalte, bool Aenderbar);
    // the stored rights of a form per component (group names by right)
    TErgebnis<QList<TAppGuardObjektRecht>> _Objektrechte(const QString& Klasse);
    // the component names with stored rights on the form that none of
    // `Vorhanden` names (without regard to case)
    TErgebnis<QStringList> _Ungueltige_Objekte(const QString& Klasse, const QStringList& Vorhanden);

    mv::db::Transaction* ta_Exec() const { return m_ta; }

private:
    mv::db::Database* db() const;
    mv::db::Transaction* transaktion();
    TErgebnis<bool> flag(const QString& Spalte);

    mv::db::Database* m_db;
    mv::db::Transaction* m_ta;
};

// the message texts of the checks
inline const QString AppGuard_Anwender_Unvollstaendig = QStringLiteral(
    "Mindestens ein Wert in folgenden Feldern ist unvollständig:\r\n\r\nAnrede, Anmeldung, Gruppenzuordnung oder "
    "Kennwort. Bitte ergänzen Sie die Eingabe.");
inline const QString AppGuard_Anmeldename_Falsch =
    QStringLiteral("Der Anmeldename ist nicht korrekt!\r\nBitte vermeiden Sie: ü,ä,ö,ß,~ !");
inline const QString AppGuard_Anmeldename_Vergeben = QStringLiteral(
    "Der von Ihnen gewählte Anmeldename ist bereits vergeben. Bitte korrigieren Sie Ihre Eingabe im Feld "
    "\"Anmeldung\".");
inline const QString AppGuard_Gruppe_Leer = QStringLiteral("Das Feld Gruppe muss einen Wert haben!");
inline const QString AppGuard_Gruppe_Vergeben = QStringLiteral(
    "Der von Ihnen gewählte Gruppenname ist bereits vergeben. Bitte korrigieren Sie Ihre Eingabe im Feld \"Gruppe\".");
inline const QString AppGuard_Keine_Default_Gruppe = QStringLiteral(
    "Für das Löschen einer Gruppe ist eine Default-Gruppe erforderlich. Es wurde jedoch keine Default-Gruppe "
    "gekennzeichnet, so dass die Mitarbeiter der zu löschenden Gruppe nicht der Default-Gruppe zugeordnet werden "
    "können. Das Löschen der Gruppe ist daher derzeit nicht möglich. Bitte wenden Sie sich an den Support.");
inline const QString AppGuard_Feste_Gruppe =
    QStringLiteral("Die Gruppe \" Default\" kann weder geändert noch gelöscht werden.");
inline const QString AppGuard_Recht_Fehler = QStringLiteral("Fehler beim Speichern des Rechts aufgetreten.");
