/*
 * Builds the tree of an article's parts by reading the bill of materials level by level. A queue
 * holds the nodes whose positions are still to be read, each with its total quantity and the path
 * of articles above it. The three queries are members that are reopened with a new number for each
 * part, so results are copied out before the next read. The reads run in IBTransaction, which the
 * build leaves open and the destructor ends. The first instance created registers itself as
 * _dataHaupt.
 */
#include "articles/daten/datahaupt.h"

#include <QTreeWidget>
#include <deque>

#include "core/data/dataglobal.h"
#include "core/data/transaktionsabschluss.h"
#include "core/data/datenzugriff.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/text/format.h"

using namespace datenzugriff;

namespace {

// A node waiting to have its positions read. The quantity is the total for this place in the tree,
// already multiplied down from the top; the node belongs to the tree and is only pointed to.
struct Eintrag {
    QString artikel;
    double menge;
    QTreeWidgetItem* knoten;
    QStringList pfad;  // the articles above, the article itself last
};

QString mengeText(double menge)
{
    // Two decimals are for display only. The quantity to calculate with is stored separately under
    // RolleMenge, so 0.125 is not lost to the caption's rounding.
    return mv::text::formatFloat(QStringLiteral("0.00"), menge);
}

void markieren(QTreeWidgetItem* knoten, const QString& typ)
{
    static const QHash<QString, int> kBilder{{QStringLiteral("B"), 1}, {QStringLiteral("E"), 2},
                                             {QStringLiteral("K"), 3}, {QStringLiteral("D"), 7}};
    const auto it = kBilder.constFind(typ);
    // An unknown or empty type leaves both roles unset, so readers of the tree must expect nodes
    // without type and image. Material nodes do not come through here; they set "M" and image 4
    // themselves.
    if (it == kBilder.constEnd())
        return;
    knoten->setData(0, T_dataHaupt::RolleTyp, typ);
    knoten->setData(0, T_dataHaupt::RolleBild, it.value());
}

} // namespace

T_dataHaupt::T_dataHaupt(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("_dataHaupt"));
    IBTransaction = neueTransaktion(this, QStringLiteral("IBTransaction"));
    TabArtikel = new mv::db::Query(this);
    TabArtikel->setObjectName(QStringLiteral("TabArtikel"));
    TabArtikel->setSql(QStringLiteral("select a.ARTIKELNR, a.ARTIKELBEZ, a.AV, a.DXFFILE, a.TYP, a.TEILEPROFORMAT, "
                                      "a.MATERIALNR from ARTIKEL a where a.ARTIKELNR = :ARTIKELNR"));
    QStueckli = new mv::db::Query(this);
    QStueckli->setObjectName(QStringLiteral("QStueckli"));
    // POS and then NUMMER decide the order in which the children appear below their parent.
    QStueckli->setSql(QStringLiteral("select * from Stueck_a where ARTIKELNR=:sArtikelNr order by ARTIKELNR,POS,NUMMER"));
    TabMatstamm = new mv::db::Query(this);
    TabMatstamm->setObjectName(QStringLiteral("TabMatstamm"));
    TabMatstamm->setSql(QStringLiteral("select m.MATERIALNR, m.MSTFORMAT, m.PREIS, m.PREISEINH, m.MATGEM, m.FAKTOR, "
                                       "m.GEWICHT, m.GRUPPE, m.MATBEZEICH, m.MATWERKST from MATSTAMM m where "
                                       "m.MATERIALNR = :MATERIALNR"));
    if (!_dataHaupt)
        _dataHaupt = this;
}

T_dataHaupt::~T_dataHaupt()
{
    // Only the registered instance clears the global pointer; deleting a further instance leaves
    // it in place.
    if (_dataHaupt == this)
        _dataHaupt = nullptr;
    transaktionAbschliessen(IBTransaction);
}

// The result is built in a new string, so the replacement is not searched again and may itself
// contain the replaced character.
QString T_dataHaupt::_Zeichen_Ersetzen(const QString& Text, QChar Zeichen, const QString& Ersatz)
{
    QString ergebnis;
    ergebnis.reserve(Text.size());
    for (const QChar c : Text) {
        if (c == Zeichen)
            ergebnis += Ersatz;
        else
            ergebnis += c;
    }
    return ergebnis;
}

QString T_dataHaupt::_CRLF_Durch_Leerzeichen(const QString& Text)
{
    // Keeps captions on one line. A Windows line break consists of two characters and so becomes
    // two blanks.
    return _Zeichen_Ersetzen(_Zeichen_Ersetzen(Text, QLatin1Char('\r'), QStringLiteral(" ")), QLatin1Char('\n'),
                             QStringLiteral(" "));
}

int T_dataHaupt::_Stueckliste_Baum_Aufbauen(const QString& ArtikelNr, QTreeWidget* Baum, double Menge)
{
    gebunden(IBTransaction);
    IBTransaction->ensureActive();
    // The queries are bound again on every call, so they follow the database the transaction has
    // now and not the one of an earlier build.
    for (mv::db::Query* q : {TabArtikel, QStueckli, TabMatstamm}) {
        q->setDatabase(IBTransaction->defaultDatabase());
        q->setTransaction(IBTransaction);
    }
    // Closes the three queries on every way out, also when a database error leaves the method as
    // an exception.
    struct Schliessen {
        T_dataHaupt* m;
        ~Schliessen()
        {
            m->TabArtikel->close();
            m->QStueckli->close();
            m->TabMatstamm->close();
        }
    } schliessen{this};

    // the article row of a number (no row: the caption keeps number and
    // quantity, the type is unknown)
    struct Artikel {
        QString bez, typ;
        double teileProFormat = 0;
        int materialNr = 0;
    };
    auto artikel = [this](const QString& nr) {
        Artikel a;
        TabArtikel->close();
        TabArtikel->paramByName(QStringLiteral("ARTIKELNR")).setAsString(nr);
        TabArtikel->open();
        // Without a row the structure keeps its defaults: empty texts and zeros. The type then is
        // not "E", so no material node is tried.
        if (!TabArtikel->eof()) {
            a.bez = _CRLF_Durch_Leerzeichen(TabArtikel->fieldByName(QStringLiteral("ARTIKELBEZ")).asString());
            a.typ = TabArtikel->fieldByName(QStringLiteral("TYP")).asString().trimmed();
            a.teileProFormat = TabArtikel->fieldByName(QStringLiteral("TEILEPROFORMAT")).asDouble();
            a.materialNr = TabArtikel->fieldByName(QStringLiteral("MATERIALNR")).asInteger();
        }
        TabArtikel->close();
        return a;
    };
    auto material = [this](QTreeWidgetItem* eltern, const Artikel& a, double menge) {
        // 100 pieces at 8 per format give 12.5 formats; the figure is not rounded up to whole
        // ones. Without a usable number per format, 0 is shown.
        const double formate = a.teileProFormat > 0 ? menge / a.teileProFormat : 0;
        TabMatstamm->close();
        TabMatstamm->paramByName(QStringLiteral("MATERIALNR")).setAsInteger(a.materialNr);
        TabMatstamm->open();
        // A material number that finds no row adds no node, and the part simply stays without
        // material.
        if (!TabMatstamm->eof()) {
            const QString text = TabMatstamm->fieldByName(QStringLiteral("MATERIALNR")).asString() + QLatin1Char(' ')
                                 + TabMatstamm->fieldByName(QStringLiteral("MATBEZEICH")).asString() + QLatin1Char(' ')
                                 + TabMatstamm->fieldByName(QStringLiteral("MATWERKST")).asString() + QLatin1Char(' ')
                                 + TabMatstamm->fieldByName(QStringLiteral("MSTFORMAT")).asString();
            auto* k = new QTreeWidgetItem(eltern);
            k->setText(0, mengeText(formate) + QStringLiteral("  ") + _CRLF_Durch_Leerzeichen(text));
            k->setData(0, RolleSchluessel, TabMatstamm->fieldByName(QStringLiteral("MATERIALNR")).asString());
            k->setData(0, RolleMenge, mv::text::floatToStr(formate));
            k->setData(0, RolleTyp, QStringLiteral("M"));
            k->setData(0, RolleBild, 4);
        }
        TabMatstamm->close();
    };

    const Artikel oben = artikel(ArtikelNr);
    auto* wurzel = new QTreeWidgetItem(Baum);
    wurzel->setText(0, mengeText(Menge) + QStringLiteral("  ") + ArtikelNr + QStringLiteral("  ") + oben.bez);
    wurzel->setData(0, RolleSchluessel, ArtikelNr);
    wurzel->setData(0, RolleMenge, mv::text::floatToStr(Menge));
    markieren(wurzel, oben.typ);
    if (oben.typ == QLatin1String("E"))
        material(wurzel, oben, Menge);

    std::deque<Eintrag> liste;
    liste.push_back({ArtikelNr, Menge, wurzel, {ArtikelNr}});
    while (!liste.empty()) {
        // The entry is moved out of the queue before pop_front, because a reference to the front
        // element would dangle afterwards.
        const Eintrag e = std::move(liste.front());
        liste.pop_front();
        struct Position {
            QString teil;
            double menge;
        };
        // All positions are read and the query is closed before nodes are made, which leaves
        // QStueckli free for the next entry.
        std::vector<Position> positionen;
        QStueckli->close();
        QStueckli->paramByName(QStringLiteral("sArtikelNr")).setAsString(e.artikel);
        QStueckli->open();
        for (; !QStueckli->eof(); QStueckli->next())
            positionen.push_back({QStueckli->fieldByName(QStringLiteral("UTEILNR")).asString(),
                                  QStueckli->fieldByName(QStringLiteral("UTEILMENGE")).asDouble()});
        QStueckli->close();
        for (const Position& p : positionen) {
            // The entry's quantity is already a total: for 2 pieces at the top, a position of 3
            // gives 6, and a position of 4 below that gives 24.
            const double menge = p.menge * e.menge;
            const Artikel a = artikel(p.teil);
            auto* k = new QTreeWidgetItem(e.knoten);
            k->setText(0, mengeText(menge) + QStringLiteral("  ") + p.teil + QStringLiteral("  ") + a.bez);
            k->setData(0, RolleSchluessel, p.teil);
            k->setData(0, RolleMenge, mv::text::floatToStr(menge));
            markieren(k, a.typ);
            if (a.typ == QLatin1String("E"))
                material(k, a, menge);
            // a part that stands above itself is not opened again
            if (!e.pfad.contains(p.teil)) {
                // Each branch has its own copy of the path, so a part used in two branches is
                // opened in both. If A contains B and B contains A, the tree shows A, B, A and the
                // last A is not queued.
                QStringList pfad = e.pfad;
                pfad << p.teil;
                // Parts without positions are queued as well; their query finds no rows and the
                // branch ends there.
                liste.push_back({p.teil, menge, k, pfad});
            }
        }
    }
    return 0;
}
