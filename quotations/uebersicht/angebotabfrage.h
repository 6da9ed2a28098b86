#pragma once
// The statement of the quotation position overview (TFAngebotUebersicht): the
// article positions of all quotations under the overview's filters, each
// typed or chosen value bound as a parameter.
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace angebotuebersicht {

struct Filter {
    QString KundenNr;
    // 0 all, 1 "Angebot", 2 "Schnellangebot"
    int Angebotsart = 0;
    QString AngebotNr;
    QDate Von, Bis;
    QString Anwender;
    int VertreterNr = 0;
    // the chosen group with all its sub-groups (empty: none)
    QList<int> Warengruppen;
    // 0 all, 1 "Interessenten", 2 "Kunden"
    int Kundenart = 0;
    QString ArtikelNr;
    // 0 "<Keine Auswahl>", 1 "Ja", 2 "Nein"
    int AuftragErhalten = 0;
    bool NurAbsagen = false;
    int AbsageNr = 0;
    bool OhneAbsagegrund = false;
    // -1 none, 0 "Normale Kalkulation", 1 "Pauschalkalkulation"
    int Kalkulation = -1;
    // the position total as typed and its operator
    QString Gesamtpreis;
    QString Operator = QStringLiteral(">=");
    QString AnfrageNr;
    QString ProjektNr;
};

// the operators of the position total
const QStringList& Operatoren();

struct Abfrage {
    QString Sql;
    QVariantMap Werte;
};

// the sort items in their order (display text, expression), the first two active
const QList<QPair<QString, QString>>& Sortierung_Liste();
// "Order By …" of the active items (empty when none)
QString Sortierung(const QStringList& Aktive);

// the position statement
Abfrage Positionen(const Filter& F, const QString& Sortierung);

} // namespace angebotuebersicht
