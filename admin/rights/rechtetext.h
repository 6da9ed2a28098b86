#pragma once
// The rights text (memo APPGUARDDATA of table APPLICATIONGUARD): one line
// per user, form, group, child right or right, lines separated by CR LF.
// A line is the kind letter, "~", and every field of its kind followed by
// "~":
//
//   U~Nummer~Name~Passwort~GruppenNr~ProgrammAendern~UserAendern~Arbeitsverzeichnis~AnmeldeName~
//   F~Nummer~FormularName~KlassenName~
//   G~Nummer~GruppenName~Default~
//   C~Nummer~GruppenNr~FormularNR~ChildName~Recht~ParentKomponent~
//   R~Nummer~GruppenNr~FormularNR~Komponente~Recht~
//
// Flags are "1"/"0"; Recht is 0 (no restriction), 1 (disabled) or
// 2 (hidden); Passwort holds the password's hash (see kennwort.h). No value
// may hold "~": the separator is never escaped, so a value with it (a path
// like C:\PROGRA~1) would shift every later field. Writing refuses such a
// value; the import refuses a line with more fields than its kind has.
//
// These routines need no database: the launcher reads the user lines of the
// text with them, and the rights module builds and splits its lines.
#include <QList>
#include <QString>
#include <QStringList>
#include <stdexcept>

// the line separator of the rights text
inline const QString AppGuard_Zeilenende = QStringLiteral("\r\n");
inline constexpr QChar AppGuard_Trenner = QLatin1Char('~');

// the field names of each kind, in line order (";"-separated, as the text
// tables of the rights component define them)
inline const QString AppGuard_Felder_User =
    QStringLiteral("Nummer;Name;Passwort;GruppenNr;ProgrammAendern;UserAendern;Arbeitsverzeichnis;AnmeldeName");
inline const QString AppGuard_Felder_Formulare = QStringLiteral("Nummer;FormularName;KlassenName");
inline const QString AppGuard_Felder_Gruppen = QStringLiteral("Nummer;GruppenName;Default");
inline const QString AppGuard_Felder_Rechte = QStringLiteral("Nummer;GruppenNr;FormularNR;Komponente;Recht");
inline const QString AppGuard_Felder_ChildRechte =
    QStringLiteral("Nummer;GruppenNr;FormularNR;ChildName;Recht;ParentKomponent");

// A rights text that cannot be written or read as it stands (a value with
// the separator, a line with too many fields).
class EAppGuardText : public std::runtime_error {
public:
    explicit EAppGuardText(const QString& text) : std::runtime_error(text.toStdString()), m_text(text) {}
    const QString& message() const { return m_text; }

private:
    QString m_text;
};

// The number of fields of a kind letter (trimmed, any case): U 8, F 3,
// G 3, C 6, R 5; -1 for any other.
int _AppGuard_Feldanzahl(const QString& Art);
// The field names of a kind letter as a list (empty for an unknown kind).
QStringList _AppGuard_Feldnamen(const QString& Art);

// The kind of a line's first field: trimmed and upper-cased "U" 1, "F" 2,
// "G" 3, "R" 4, anything else 0 (C lines included: they have no table).
int _AppGuard_Satzart(const QString& Text);

// The fields of one line as the import and the launcher read them: item 0
// the kind letter, item n the n-th field. The closing "~" adds no item; an
// empty field gives an empty item.
QStringList _AppGuard_Felder(const QString& Zeile);

// A line from the kind letter and the field values: "K~" and every value
// followed by "~". A value holding "~" raises EAppGuardText naming the line
// (kind and number) and the field; the value itself is named too unless it
// is the password.
QString _AppGuard_Zeile(const QString& Art, const QStringList& Werte);

// The lines of a rights text (split at CR LF, CR or LF); a line break at the
// very end adds no empty line.
QStringList _AppGuard_Zeilen(const QString& Text);
// Lines joined into a text, each line followed by CR LF.
QString _AppGuard_Text(const QStringList& Zeilen);

// A user of the rights text as the launcher lists it.
struct TAppGuardTextUser {
    int Nummer = 0;               // field 1 (0 when no integer)
    QString Name;                 // field 2, the name shown for the user
    QString Passwort;             // field 3, the stored password (hash)
    QString Arbeitsverzeichnis;   // field 7
    QString AnmeldeName;          // field 8, the login name
};

// Every U line of the text (kind compared trimmed and upper-cased), in text
// order; other lines are passed over. Missing fields read as empty. A U line
// with more fields than its kind has is left out: a value of it held "~"
// (an old text; no writer lets one through), which shifted every later
// field, so its login name, password and folder cannot be trusted.
QList<TAppGuardTextUser> _AppGuard_Text_User(const QString& Text);
