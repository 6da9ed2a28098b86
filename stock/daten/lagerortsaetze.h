#pragma once
// The rows of the stock-location tables as the location window and its
// dialogs edit them: a location, a location type, a location category.
// New rows carry the defaults of a freshly begun row.
#include <QString>
#include <stdexcept>

// A rule of the location tables refused a save or a delete; what() is the
// German text the caller shows.
class TLagerortAbweisung : public std::runtime_error {
public:
    explicit TLagerortAbweisung(const QString& text) : std::runtime_error(text.toStdString()) {}
    QString text() const { return QString::fromStdString(what()); }
};

// LAGERORT: one location of the tree (OBERNUMMER 0 on the top level)
struct TLagerortSatz {
    int NUMMER = 0;  // 0 until the first save draws it
    QString LAGERORT = QStringLiteral("Neuer Lagerort");
    int LAGERART = 0;
    int OBERNUMMER = 0;
    int LAGERTYP = -1;  // -1: not chosen yet
    QString VERFUEGBAR = QStringLiteral("J");
    QString LCK_LAGERTYP_BEZEICHNUNG;
    bool CALC_UNTERLAGERORTVORHANDEN = false;  // read: some location has this one as parent
};

// LAGERTYPEN: a location type of a category
struct TLagertypSatz {
    int NUMMER = 0;
    QString BEZEICHNUNG = QStringLiteral("Neuer Lagertyp");
    QString LAGER_KATEGORIE;  // the category's KURZ
    int LAGER_KATEGORIE_NUMMER = -1;
    QString NORMALLAGER = QStringLiteral("J");
    QString SPERRLAGER = QStringLiteral("N");
    QString FREILAGER = QStringLiteral("N");
    int STAMMLAGER = -1;  // -1 not set, 0 none
    int SCHRIFTFARBE = 0;  // Windows colour value 00BBGGRR
    int HINTERGRUNDFARBE = 16777215;
    int NUMMER_KUNDE = 0;
    int NUMMER_LIEFERANT = 0;
    QString VERFUEGBAR = QStringLiteral("J");
    // read by the lists
    QString LCK_KUNDESUCHNAME;
    QString LCK_LIEFERANTSUCHNAME;
    QString LCK_KATEGORIEBEZEICHNUNG;
    QString LCK_STAMMLAGERORT;
};

// LAGER_KATEGORIEN: a category, named by its short code
struct TLagerkategorieSatz {
    int NUMMER = 0;
    QString BEZEICHNUNG = QStringLiteral("Neue Lagerkategorie");
    QString KURZ;
    QString VERFUEGBAR = QStringLiteral("J");
};
