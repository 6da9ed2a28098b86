#pragma once
// T_dataHaupt: the exploded bill of materials of a quantity of an article
// as a tree (disposition of sales orders, part picker), and two text
// helpers other areas call. One program-wide instance (_dataHaupt).
//
// A node of the tree carries its caption (column 0) and, as item data of
// column 0, the key (article or material number), the type mark, the
// quantity as text and the image index (roles below).
#include <QObject>
#include <QString>

class QTreeWidget;
class QTreeWidgetItem;
namespace mv::db {
class Query;
class Transaction;
}

class T_dataHaupt : public QObject {
    Q_OBJECT
public:
    // item data roles of a tree node
    static constexpr int RolleSchluessel = Qt::UserRole;
    static constexpr int RolleTyp = Qt::UserRole + 1;
    static constexpr int RolleMenge = Qt::UserRole + 2;
    static constexpr int RolleBild = Qt::UserRole + 3;

    explicit T_dataHaupt(QObject* owner = nullptr);
    // commits the module's transaction
    ~T_dataHaupt() override;

    // Adds the exploded bill of materials of the quantity of the article
    // to the tree (the caller empties it first): the article at the top,
    // every position below its parent with the quantity multiplied down the
    // levels, breadth first, and below every single part ("E") its material
    // with the number of formats. A part that already stands above itself
    // is shown once more but not opened again, so a bill of materials that
    // contains itself ends. Database errors reach the caller. Returns 0.
    int _Stueckliste_Baum_Aufbauen(const QString& ArtikelNr, QTreeWidget* Baum, double Menge);

    // every occurrence of the character replaced by the replacement text
    static QString _Zeichen_Ersetzen(const QString& Text, QChar Zeichen, const QString& Ersatz);
    // every carriage return and line feed turned into one blank each
    static QString _CRLF_Durch_Leerzeichen(const QString& Text);

    mv::db::Transaction* IBTransaction;
    mv::db::Query* TabArtikel;
    mv::db::Query* QStueckli;
    mv::db::Query* TabMatstamm;
};

inline T_dataHaupt* _dataHaupt = nullptr;
