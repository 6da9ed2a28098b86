// The quality report items of a document position's menu follow the number
// of the position's reports the quality area counts.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>

#include "core/launcher/bereichszugriff.h"
#include "core/launcher/qszaehlung.h"

namespace {

class QSZaehler : public IQSZaehlung {
public:
    TErgebnis<int> Anzahl_QS_Meldungen_Beleg(int art, int nr, int pos) override
    {
        gefragt = QStringLiteral("%1/%2/%3").arg(art).arg(nr).arg(pos);
        if (anzahl < 0)
            return TErgebnis<>::Fehler(QStringLiteral("nicht gezählt"));
        return anzahl;
    }
    static inline int anzahl = 0;
    static inline QString gefragt;
};

TEST(QSMenue, TheItemsFollowTheNumberOfReports)
{
    QAction uebersicht, oeffnen, erstellen;
    const auto zustand = [&] {
        return QString::number(uebersicht.isEnabled()) + QString::number(oeffnen.isEnabled())
            + QString::number(erstellen.isEnabled());
    };
    // without the quality area nothing changes
    oeffnen.setEnabled(false);
    EXPECT_TRUE(_QS_Menue_Einstellen(7, 500, 1, &uebersicht, &oeffnen, &erstellen).ok());
    EXPECT_EQ(zustand(), QStringLiteral("101"));

    QSZaehler zaehler;
    _QS_Zaehlung_Setzen(&zaehler);
    for (const auto& [anzahl, erwartet] : {std::pair{0, "001"}, std::pair{1, "111"}, std::pair{2, "101"}}) {
        SCOPED_TRACE(anzahl);
        QSZaehler::anzahl = anzahl;
        EXPECT_TRUE(_QS_Menue_Einstellen(6, 4711, 3, &uebersicht, &oeffnen, &erstellen).ok());
        EXPECT_EQ(zustand(), QLatin1String(erwartet));
    }
    // a count that failed is answered for the window; only "new" stays open
    QSZaehler::anzahl = -1;
    const TErgebnis<> r = _QS_Menue_Einstellen(6, 4711, 3, &uebersicht, &oeffnen, &erstellen);
    EXPECT_EQ(r.art(), TErgebnisBasis::Fehler);
    EXPECT_EQ(r.Meldung(), QStringLiteral("nicht gezählt"));
    EXPECT_EQ(zustand(), QStringLiteral("001"));
    EXPECT_EQ(QSZaehler::gefragt, QStringLiteral("6/4711/3"));
    _QS_Zaehlung_Setzen(nullptr);
}

} // namespace
