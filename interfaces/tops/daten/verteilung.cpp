#include "interfaces/tops/daten/verteilung.h"

#include <algorithm>

namespace tops {

QList<TVerteilZeile> _Verteilung_Zusammenfassen(QList<TVerteilZeile> Suche)
{
    std::stable_sort(Suche.begin(), Suche.end(), [](const TVerteilZeile& a, const TVerteilZeile& b) {
        return std::tie(a.Geliefert, a.TeileNr, a.AuftragNr, a.AufPos) <
               std::tie(b.Geliefert, b.TeileNr, b.AuftragNr, b.AufPos);
    });
    QList<TVerteilZeile> summe;
    for (qsizetype i = Suche.size() - 1; i >= 0; --i) {
        const TVerteilZeile& s = Suche[i];
        auto it = std::find_if(summe.begin(), summe.end(), [&](const TVerteilZeile& z) {
            return z.TeileNr == s.TeileNr && z.AuftragNr == s.AuftragNr && z.AufPos == s.AufPos;
        });
        if (it == summe.end()) {
            summe << s;
            it = summe.end() - 1;
        } else {
            it->Menge += s.Menge;
            it->MengeUen = it->Menge;
        }
        it->Uebernehmen = true;
    }
    std::stable_sort(summe.begin(), summe.end(), [](const TVerteilZeile& a, const TVerteilZeile& b) {
        return std::tie(a.TeileNr, a.AuftragNr, a.AufPos) < std::tie(b.TeileNr, b.AuftragNr, b.AufPos);
    });
    return summe;
}

bool TAnteilSummen::Abweichend() const
{
    const auto aussen = [](double Summe) { return Summe < 98.0 || Summe > 102.0; };
    return aussen(Material) || aussen(Zeit);
}

} // namespace tops
