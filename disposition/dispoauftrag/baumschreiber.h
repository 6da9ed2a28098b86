#pragma once
// TBaumSchreiber: writes the rows of a production parts tree (STUECKFERT)
// and of its operations (KOSTRES) inside one transaction of its caller.
//
// The insert statements are prepared once and run for every row; the
// articles, bills of materials and work plans the tree needs are read in
// sets (`vorladen`) and kept for the writer's life, so a big tree costs a
// few reads per level instead of several statements per node.
#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <memory>

namespace mv::db {
class Statement;
class Transaction;
}

namespace dispo {

struct TBaumArtikel {
    bool vorhanden = false;
    QString typ;
    int materialNr = 0;
    double teileProFormat = 0;
};

struct TBaumStueckZeile {
    QString uteilNr;
    QString uteilTyp;  // TYP of the sub-part (empty when the article is unknown)
    double menge = 0;
    int vorlauf = 0;
    int pos = 0;
};

struct TBaumPlanZeile {
    int agPos = 0, kostSt = 0;
    QString arbgang;
    double rZeit = 0, eZeit = 0;
    QString prog, fremd;
    int vorlauf = 0;
    double vorgabe = 0;
};

class TBaumSchreiber {
public:
    explicit TBaumSchreiber(mv::db::Transaction* t);
    ~TBaumSchreiber();
    TBaumSchreiber(const TBaumSchreiber&) = delete;
    TBaumSchreiber& operator=(const TBaumSchreiber&) = delete;

    // Reads article, bill of materials and work plan of the parts of the
    // nodes numbered `Von`..`Bis` (written by this writer, of the parts
    // `ArtikelNrn`) in three statements, unless all are read already.
    void knotenVorladen(int Von, int Bis, const QStringList& ArtikelNrn);
    // the article row (read on demand when not preloaded)
    const TBaumArtikel& artikel(const QString& ArtikelNr);
    const QList<TBaumStueckZeile>& stueckliste(const QString& ArtikelNr);
    const QList<TBaumPlanZeile>& arbeitsplan(const QString& ArtikelNr);

    // a new node, not disposed; its NUMMER. AuftragNr 0 leaves order and
    // position empty (all nodes but the root), OberteileID 0 the parent.
    int knoten(int AuftragNr, int AufPos, double Menge, const QString& TeileNr, const QString& TeileArt,
               const QDate& Termin, int OberteileID, const QVariant& Vorlauftage, double Bedarf, const QVariant& StPos);
    // The part's operations for the quantity from its work plan, scheduled
    // backwards from the date in the cost centres' lead working days; the
    // start of the first. The date unchanged without plan or quantity.
    QDate arbeitsgaenge(const QString& ArtikelNr, int TeileID, double Menge, const QDate& Termin);

private:
    void vorladen(const QString& ArtikelNr);
    bool merken(const QString& schluessel);
    void lesen(const QString& auswahl, const QVariantMap& werte);

    mv::db::Transaction* m_t;
    std::unique_ptr<mv::db::Statement> m_knoten, m_arbeitsgang;
    QHash<QString, TBaumArtikel> m_artikel;
    QHash<QString, QList<TBaumStueckZeile>> m_stueck;
    QHash<QString, QList<TBaumPlanZeile>> m_plan;
    QSet<QString> m_offen;  // marked, rows not read yet
    QString m_benutzer;
};

} // namespace dispo
