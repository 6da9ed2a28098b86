#pragma once
// Suppliers for selection boxes: a list of all suppliers read through a
// statement with its own connection, and the filling of combo boxes whose
// entries carry the supplier.
#include <QMetaType>
#include <QString>
#include <vector>

#include "core/data/ergebnis.h"

class QComboBox;

// a number and a name
struct TObjekt {
    int Nummer = 0;
    QString Name;
};

// a supplier: Nummer = LIEFNR, Name = SUCHNAME
struct TLieferant : TObjekt {
    TLieferant() = default;
    TLieferant(int liefNr, const QString& suchname) : TObjekt{liefNr, suchname} {}

    // the supplier stored with the box's selected entry; an empty supplier
    // (number 0) when no entry is selected
    static TLieferant CreateFromComboBox(const QComboBox* box);
};
Q_DECLARE_METATYPE(TLieferant)

class TLieferantenliste {
public:
    // loads all suppliers of the objects module's database
    TLieferantenliste();
    // loads all suppliers of the given database (administrator password as
    // given)
    TLieferantenliste(const QString& datenbank, const QString& passwort);

    const std::vector<TLieferant>& Eintraege() const { return m_eintraege; }
    int Anzahl() const { return int(m_eintraege.size()); }
    const TLieferant& operator[](int i) const { return m_eintraege[size_t(i)]; }
    // done, or Fehler "Problem beim Laden aller Lieferanten. ()" with the
    // database's text when the list could not be read (it is empty then)
    const TErgebnis<>& Geladen() const { return m_geladen; }

private:
    void laden(const QString& datenbank, const QString& passwort);
    std::vector<TLieferant> m_eintraege;
    TErgebnis<> m_geladen;
};

// Adds every supplier's search name with the supplier to the box's entries,
// in list order (a new list is loaded when none is given); with
// `leerEintrag`, an empty entry with an empty supplier comes first. The
// answer of the list it loaded itself (done when one was given).
TErgebnis<> _Lieferanten_In_ComboBox(const TLieferantenliste* liste, QComboBox* box, bool leerEintrag);
