// T_dataArtikel._Art_Get_Excelformel_Wert: a price an Excel workbook
// computes for a part, a quantity and a supplier.
#include "articles/daten/dataartikel.h"

#include <QHash>
#include <array>
#include <optional>

#include "core/data/dataglobal.h"
#include "core/data/transaktionswaechter.h"
#include "output/office/dataoleoffice.h"
#include "output/office/excelformeln.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/text/format.h"

using namespace datenzugriff;

namespace {

// A null column becomes an empty text and not a number, so an unset parameter stays
// distinguishable from a stored 0.
QString zahlText(const mv::db::Field& f)
{
    return f.isNull() ? QString() : mv::text::floatToStr(f.asDouble());
}

} // namespace

// Works in two stages: inside one transaction on ta_Query it reads the formula row and the article
// and resolves the three inputs into daten; only after that transaction has ended does it let
// Excel calculate. Abgebrochen means there was nothing to calculate, a Fehler carries the message
// of the step that failed.
TErgebnis<double> T_dataArtikel::_Art_Get_Excelformel_Wert(int FormelNr, const QString& ArtikelNr, int Menge, int LiefNr)
{
    if (FormelNr == 0)
        return TErgebnis<>::Abgebrochen();
    // a step that fails answers with its own message
    auto oeffnen = [](mv::db::Query& q, const QString& meldung) {
        try {
            q.open();
        } catch (const std::exception& e) {
            // The exception carries the finished answer out of the transaction body, so the caller
            // gets this step's message and not the general one given to _Transaktion_Ausfuehren.
            throw TErgebnisAbbruch{TErgebnis<>::Fehler(meldung, e)};
        }
    };
    std::optional<recFormelDaten> daten;
    const TErgebnis<> gelesen = _Transaktion_Ausfuehren(
        gebunden(ta_Query),
        QStringLiteral("Fehler beim Ermitteln des Wertes der Excelformel ") + QString::number(FormelNr),
        [&] {
            auto formel = abfrage(ta_Query, QStringLiteral("Select * from ExcelFormeln where Nummer = :FormelNr"),
                                  {{QStringLiteral("FormelNr"), FormelNr}});
            oeffnen(*formel, QStringLiteral("Problem beim Ermitteln der Excelformel."));
            // Leaves only the lambda: daten stays empty, which becomes Abgebrochen after the
            // transaction.
            if (formel->eof())
                return;
            auto artikel = abfrage(ta_Query,
                                   QStringLiteral("select Oberflaeche, Parameter1, Parameter2, Parameter3 from artikel "
                                                  "where artikelnr = :ARTIKELNR"),
                                   {{QStringLiteral("ARTIKELNR"), ArtikelNr}});
            oeffnen(*artikel, QStringLiteral("Problem beim Öffnen der Artikel-Execel-Daten"));

            // the values a formula's inputs can name
            QHash<QString, QString> werte;
            werte.insert(QStringLiteral("Artikelnummer"), ArtikelNr);
            werte.insert(QStringLiteral("Lieferantennummer"), QString::number(LiefNr));
            werte.insert(QStringLiteral("ab Menge"), QString::number(Menge));
            // An unknown article is no error; its names are just missing from werte and resolve to
            // empty inputs.
            if (!artikel->eof()) {
                werte.insert(QStringLiteral("Oberfläche"), zahlText(artikel->field(0)));
                // The names come from the settings and must match the formula's content exactly.
                // Blank ones are skipped, otherwise an empty content would pick up a parameter's
                // value. Field 0 is Oberflaeche, hence i + 1.
                const QString namen[] = {_dataGlobal->ARTIKELPARAMETER1BEZ, _dataGlobal->ARTIKELPARAMETER2BEZ,
                                         _dataGlobal->ARTIKELPARAMETER3BEZ};
                for (int i = 0; i < 3; ++i)
                    if (!namen[i].trimmed().isEmpty())
                        werte.insert(namen[i], zahlText(artikel->field(i + 1)));
            }

            const TExcelFormelZeile zeile = ExcelFormel_Zeile(*formel);
            std::array<QString, 3> eingaben;
            for (int i = 0; i < 3; ++i) {
                // A copy, because remove() changes the text in place. With Menge 100, "ab Menge"
                // gives "100", "#12" gives the constant "12", and a name not in werte gives an
                // empty text.
                QString inhalt = zeile.Inhalt[i];
                // a content with "#" anywhere is a constant
                eingaben[i] = inhalt.contains(QLatin1Char('#')) ? inhalt.remove(QLatin1Char('#')).trimmed()
                                                                : werte.value(inhalt);
            }
            formel->close();
            artikel->close();
            daten = ExcelFormel_Daten(zeile, eingaben);
        },
        TransaktionsEnde::Festschreiben, TransaktionsBeginn::Neu);
    if (!gelesen)
        return gelesen;
    // Covers both a formula number without a row and a program running without the Excel module.
    if (!daten || !_dataOleOffice)
        return TErgebnis<>::Abgebrochen();
    // Runs outside _Transaktion_Ausfuehren, so exceptions have to be turned into an answer here.
    try {
        // an input cell that cannot be set is told to the user
        if (const TErgebnis<> gerechnet = _dataOleOffice->_Excel_Formel_Ausfuehren(*daten); !gerechnet)
            return gerechnet;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Ermitteln des Wertes der Excelformel ")
                                       + QString::number(FormelNr),
                                   e);
    }
    return daten->Wert1;
}
