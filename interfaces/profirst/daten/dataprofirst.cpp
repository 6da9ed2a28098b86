#include "interfaces/profirst/daten/dataprofirst.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <stdexcept>

#include "core/data/dataglobal.h"
#include "core/main/hauptwerte.h"

namespace {


// a failed statement of the CAM database, with the driver's text
struct ProFirstFehler : std::runtime_error {
    using std::runtime_error::runtime_error;
};

QSqlQuery ausfuehren(QSqlDatabase& db, const QString& sql, const QVariantList& werte = {})
{
    QSqlQuery q(db);
    if (!q.prepare(sql))
        throw ProFirstFehler(q.lastError().text().toStdString());
    for (const QVariant& w : werte)
        q.addBindValue(w);
    if (!q.exec())
        throw ProFirstFehler(q.lastError().text().toStdString());
    return q;
}

// the price date as stored: the given one, today when it is empty
QDateTime preisdatum(const QDateTime& d)
{
    return d.isValid() && d.date() > QDate(1899, 12, 30) ? d : QDateTime(QDate::currentDate(), QTime(0, 0));
}

} // namespace

// --- the connection ------------------------------------------------------------------------

TProFirstVerbindung::TProFirstVerbindung(QObject* owner) : mv::fremd::Verbindung(QStringLiteral("ProFirstDB"), owner)
{
    setObjectName(QStringLiteral("ProFirstDB"));
}

void TProFirstVerbindung::SetConnected(bool An)
{
    if (!An) {
        Schliessen();
        return;
    }
    if (Connected())
        return;
    m_pfad = ProFirst_Datenbank;
    if (m_pfad.startsWith(QLatin1String("ODBC:"), Qt::CaseInsensitive))
        OdbcOeffnen(m_pfad.mid(5));
    else
        SqliteOeffnen(m_pfad);
}

// --- the module ------------------------------------------------------------------------------

T_dataProFirst::T_dataProFirst(QObject* owner) : QObject(owner)
{
    setObjectName(QStringLiteral("dataProFirst"));
    ProFirstDB = new TProFirstVerbindung(this);
}

T_dataProFirst::~T_dataProFirst() = default;

void T_dataProFirst::melden(const QString& Routine, const QString& Meldung, const QString& Detail)
{
    if (_dataGlobal) {
        const std::runtime_error e(m_letzterFehler.toStdString());
        _dataGlobal->_Fehlermeldung(Routine, Meldung, Detail, &e);
    }
}

int T_dataProFirst::_Get_MaxID(const QString& Tabelle, const QString& Feld)
{
    // table and field are the link's own names, never outside input
    static const QRegularExpression name(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    try {
        if (!name.match(Tabelle).hasMatch() || !name.match(Feld).hasMatch())
            throw ProFirstFehler("ungültiger Name");
        QSqlDatabase db = QSqlDatabase::database(ProFirstDB->Verbindungsname(), false);
        QSqlQuery q = ausfuehren(db, QStringLiteral("select max(%1) as MAXID from %2").arg(Feld, Tabelle));
        return q.next() ? q.value(0).toInt() : 0;
    } catch (const std::exception& e) {
        m_letzterFehler = QString::fromStdString(e.what());
        melden(QStringLiteral("_dataProFirst._Get_MaxID"), QStringLiteral("Fehler beim Ermitteln der nächsten Nummer."),
               QString());
        return -1;
    }
}

int T_dataProFirst::_Check_Thickness(int IDMaterial, double Dicke)
{
    try {
        QSqlDatabase db = QSqlDatabase::database(ProFirstDB->Verbindungsname(), false);
        // searched with two decimals, stored as given
        const double gesucht = QString::number(Dicke, 'f', 2).toDouble();
        QSqlQuery q = ausfuehren(db, QStringLiteral("select IDThickness from Thickness where IDMaterial = ? and Thickness = ?"),
                                 {IDMaterial, gesucht});
        if (q.next())
            return q.value(0).toInt();
        const int hoechste = _Get_MaxID(QStringLiteral("Thickness"), QStringLiteral("IdThickness"));
        if (hoechste < 0)
            return -1;
        ausfuehren(db, QStringLiteral("insert into Thickness (IDThickness, IDMaterial, Thickness) values (?, ?, ?)"),
                   {hoechste + 1, IDMaterial, Dicke});
        return hoechste + 1;
    } catch (const std::exception& e) {
        m_letzterFehler = QString::fromStdString(e.what());
        melden(QStringLiteral("_dataProFirst._Check_Thickness"), QStringLiteral("Fehler beim Abgleich von ProFirst-Material"),
               QStringLiteral("IDMat.:") + QString::number(IDMaterial));
        return -1;
    }
}

bool T_dataProFirst::Check_Price(int IDMaterialType, int IDThickness, double Preis, const QDateTime& Preisdatum)
{
    try {
        QSqlDatabase db = QSqlDatabase::database(ProFirstDB->Verbindungsname(), false);
        QSqlQuery q = ausfuehren(db, QStringLiteral("select Price, PDate from Price where IDMaterialType = ? and IDThickness = ?"),
                                 {IDMaterialType, IDThickness});
        if (q.next()) {
            if (q.value(0).toDouble() != Preis)
                ausfuehren(db, QStringLiteral("update Price set Price = ? where IDMaterialType = ? and IDThickness = ?"),
                           {Preis, IDMaterialType, IDThickness});
            if (q.value(1).toDateTime() != Preisdatum)
                ausfuehren(db, QStringLiteral("update Price set PDate = ? where IDMaterialType = ? and IDThickness = ?"),
                           {preisdatum(Preisdatum), IDMaterialType, IDThickness});
        } else {
            ausfuehren(db, QStringLiteral("insert into Price (IDMaterialType, IDThickness, Price, PDate) values (?, ?, ?, ?)"),
                       {IDMaterialType, IDThickness, Preis, preisdatum(Preisdatum)});
        }
        return true;
    } catch (const std::exception& e) {
        m_letzterFehler = QString::fromStdString(e.what());
        melden(QStringLiteral("_dataProFirst.Check_Price"), QStringLiteral("Fehler beim Abgleich von ProFirst-Preis."),
               QStringLiteral("Mat-Nr.:") + QString::number(IDMaterialType));
        return false;
    }
}

bool T_dataProFirst::_Check_Material_Type(int MaterialNr, int IDMaterial, const QString& Code, double Dicke, double Preis,
                                          const QDateTime& Preisdatum, bool Schliessen)
{
    bool ok = false;
    if (!ProFirstDB->Connected())
        ProFirstDB->SetConnected(true);
    if (!ProFirstDB->Connected()) {
        m_letzterFehler = ProFirstDB->Fehler();
        melden(QStringLiteral("_dataProFirst._Check_Material_Type"),
               QStringLiteral("Connect-Fehler: ") + ProFirstDB->DatabaseName(), QString());
    } else {
        QSqlDatabase db = QSqlDatabase::database(ProFirstDB->Verbindungsname(), false);
        const QString nummer = QString::number(MaterialNr);
        try {
            mv::fremd::Transaktion ta(*ProFirstDB);
            // the link's own row: the comment is the material number, exactly
            QSqlQuery q = ausfuehren(db, QStringLiteral("select IDMaterialType, IDMaterial, Code from Material_Type where "
                                                        "Comment = ? order by IDMaterialType"),
                                     {nummer});
            int typ = 0;
            if (q.next()) {
                typ = q.value(0).toInt();
                const QString code = Code.left(20);
                if (q.value(1).toInt() != IDMaterial || q.value(2).toString() != code)
                    ausfuehren(db, QStringLiteral("update Material_Type set IDMaterial = ?, Code = ? where IDMaterialType = ?"),
                               {IDMaterial, code, typ});
            } else {
                const int hoechste = _Get_MaxID(QStringLiteral("Material_Type"), QStringLiteral("IdMaterialType"));
                if (hoechste < 0)
                    throw ProFirstFehler(m_letzterFehler.toStdString());
                typ = hoechste + 1;
                ausfuehren(db, QStringLiteral("insert into Material_Type (IDMaterialType, IDMaterial, Code, Comment) values "
                                              "(?, ?, ?, ?)"),
                           {typ, IDMaterial, Code.left(20), nummer});
            }
            const int dicke = _Check_Thickness(IDMaterial, Dicke);
            if (dicke < 0 || !Check_Price(typ, dicke, Preis, Preisdatum))
                throw ProFirstFehler(m_letzterFehler.toStdString());
            ta.festschreiben();
            ok = true;
        } catch (const std::exception& e) {
            m_letzterFehler = QString::fromStdString(e.what());
            melden(QStringLiteral("_dataProFirst._Check_Material_Type"),
                   QStringLiteral("Fehler beim Abgleich von ProFirst-Material"), QStringLiteral("Mat-Nr.:") + nummer);
        }
    }
    if (Schliessen)
        ProFirstDB->SetConnected(false);
    return ok;
}
