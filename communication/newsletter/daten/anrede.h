#pragma once
// The letter salutation of a contact person without a stored one, taken
// from the name: "Herr "/"Hr. "/"Hr " anywhere in it give "Sehr geehrter
// Herr" and the name without its title; else without "Frau "/"Fr. "/"Fr "
// "Sehr geehrte/r Herr/Frau" and the trimmed name; else "Sehr geehrte Frau"
// and the name without its title. A stored salutation is kept, and so is
// the name then.
#include <QString>

struct TBriefanrede {
    QString Anrede;
    QString Name;
};

TBriefanrede _Briefanrede_Ermitteln(const QString& GespeicherteAnrede, const QString& Name);

// the salutation of the firm's own address
inline const QString Anrede_Firma = QStringLiteral("Sehr geehrte Damen und Herren,");

// the first line of a mass mail: salutation and name, ending in ","
QString _Anredezeile(const QString& Anrede, const QString& Name);
