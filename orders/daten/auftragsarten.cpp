/*
 * Translates the kind of an order between its number, its text, its "J"/"N" flag columns and its
 * display colours. One table holds text and flags, and a kind's number is its row there; lookups
 * by text go through code() first and treat -1 as unknown. Creating an order or position combines
 * the full flag lists, which give the columns to preset, with the flags of the one kind. The
 * colours sit in a separate table that is searched by text.
 */
#include "orders/daten/auftragsarten.h"

#include <array>


namespace auftragsart {

namespace {

// An empty kopfFlag means that the kind has no flag column in the order head; an empty list means
// the same for positions.
struct Art {
    const char* text;
    const char* kopfFlag;
    QStringList positionsFlags;
};

const std::array<Art, Anzahl>& arten()
{
    // The row order is the numbering: "Kanbanauftrag" is row 5, so code() returns 5 for it. Rows
    // must follow the constants in the header; a row too few would compile and leave a null text
    // at the end.
    static const std::array<Art, Anzahl> a{{
        {"Auftrag", "", {}},
        {"Abrufauftrag", "ABRUFAUF", {}},
        {"Mengenkontrakt", "RAKZ", {QStringLiteral("RAKZ")}},
        {"Reklamationsauftrag", "REKLAMATION", {}},
        {"Reparaturauftrag", "REPARATUR", {QStringLiteral("REPARATUR")}},
        {"Kanbanauftrag", "KANBAN", {QStringLiteral("KANBAN")}},
        {"Erstmusterauftrag", "ERSTMUSTER", {}},
        {"Lagerauftrag", "LAGERAUF", {QStringLiteral("LAGERAUF")}},
        {"Lieferplanauftrag", "LIEFERPLANAUFTRAG",
         {QStringLiteral("DISPONIERT"), QStringLiteral("DECKUNG_DURCH_LAGERAUFTRAG")}},
        {"Interne Reklamation", "", {}},
        {"Lagerauftrag Teilesatz", "", {}},
        {"Lagerauftrag Tank", "", {}},
    }};
    return a;
}

} // namespace

QString text(int c)
{
    // Also takes the -1 that code() returns for an unknown text.
    if (c < 0 || c >= Anzahl)
        return QString();
    return QString::fromUtf8(arten()[static_cast<size_t>(c)].text);
}

int code(const QString& t)
{
    // The comparison is exact, including case and blanks.
    for (int i = 0; i < Anzahl; ++i)
        if (t == QLatin1String(arten()[static_cast<size_t>(i)].text))
            return i;
    return -1;
}

const QStringList& kopfFlags()
{
    // Must contain every kopfFlag used in arten(); a flag missing here would not be preset to "N"
    // for the other kinds.
    static const QStringList f{QStringLiteral("ERSTMUSTER"), QStringLiteral("KANBAN"),   QStringLiteral("RAKZ"),
                               QStringLiteral("REPARATUR"),  QStringLiteral("LAGERAUF"), QStringLiteral("LIEFERPLANAUFTRAG"),
                               QStringLiteral("ABRUFAUF"),   QStringLiteral("REKLAMATION")};
    return f;
}

QString kopfFlag(const QString& art)
{
    // An empty result means either an unknown kind or one without a flag.
    const int c = code(art);
    return c < 0 ? QString() : QString::fromLatin1(arten()[static_cast<size_t>(c)].kopfFlag);
}

const QStringList& positionsFlags()
{
    // REKLAMATION and ERSTAUFTRAG appear in no row of arten(), so a kind alone does not switch
    // them on.
    static const QStringList f{QStringLiteral("REKLAMATION"), QStringLiteral("ERSTAUFTRAG"),
                               QStringLiteral("LAGERAUF"),    QStringLiteral("KANBAN"),
                               QStringLiteral("RAKZ"),        QStringLiteral("REPARATUR"),
                               QStringLiteral("DISPONIERT"),  QStringLiteral("DECKUNG_DURCH_LAGERAUFTRAG")};
    return f;
}

QStringList positionsFlagsJ(const QString& art)
{
    const int c = code(art);
    return c < 0 ? QStringList() : arten()[static_cast<size_t>(c)].positionsFlags;
}

QColor standardHintergrund()
{
    return QColor(245, 249, 250);
}

void farben(const QString& art, QColor& hintergrund, QColor& schrift)
{
    // the system colours of tooltips: clInfoBk and clInfoText
    static const QColor infoHintergrund(255, 255, 225);
    // Set first, so that "Auftrag" and unknown kinds, which have no entry below, keep black on the
    // standard background.
    hintergrund = standardHintergrund();
    schrift = QColor(0, 0, 0);
    struct Farbe {
        const char* art;
        QColor hintergrund, schrift;
    };
    static const Farbe farbtabelle[] = {
        {"Erstmusterauftrag", QColor(128, 128, 255), Qt::white},
        {"Reparaturauftrag", QColor(128, 0, 0), Qt::white},
        {"Mengenkontrakt", QColor(255, 255, 0), QColor(0, 0, 255)},
        {"Kanbanauftrag", QColor(255, 0, 255), Qt::white},
        {"Abrufauftrag", infoHintergrund, QColor(0, 0, 0)},
        {"Reklamationsauftrag", QColor(255, 128, 128), QColor(0, 0, 0)},
        {"Interne Reklamation", QColor(255, 206, 231), QColor(0, 0, 0)},
        {"Fertigungsauftrag", standardHintergrund(), QColor(0, 0, 0)},
        {"Lagerauftrag", QColor(0, 255, 255), QColor(0, 0, 128)},
        {"Lieferplanauftrag", QColor(0, 193, 193), Qt::white},
        {"Lagerauftrag Teilesatz", QColor(128, 128, 128), Qt::white},
        {"Lagerauftrag Tank", QColor(128, 128, 0), Qt::white},
    };
    // Whole texts are compared, so "Lagerauftrag Tank" does not pick up the colours of
    // "Lagerauftrag".
    for (const Farbe& f : farbtabelle)
        if (art == QLatin1String(f.art)) {
            hintergrund = f.hintergrund;
            schrift = f.schrift;
            return;
        }
}

QString ohneAbrufSchluessel()
{
    // This key is not a kind in arten(), so code() returns -1 for it.
    return QStringLiteral("ohne Abrufauftrag");
}

} // namespace auftragsart
