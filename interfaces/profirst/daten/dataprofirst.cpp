/*
 * Carries one material into the CAM database as linked rows, with the ids passed from step to
 * step. _Check_Material_Type opens the connection if needed, starts a transaction, writes the type
 * row, gets the thickness id from _Check_Thickness and hands both ids to Check_Price. Statements
 * run through ausfuehren, which throws on failure; the routine that called it catches this and
 * answers a Fehler, and the run wraps a failed step's answer in its own. The three step routines
 * look the connection up by name without opening it and start no transaction, so called alone they
 * need an open connection.
 */
#include "interfaces/profirst/daten/dataprofirst.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <stdexcept>

#include "core/main/hauptwerte.h"

// Set by the first constructor that finds it empty and cleared by that same object's destructor,
// so users have to check it for nullptr.
T_dataProFirst* _dataProFirst = nullptr;

namespace {

// a failed statement of the CAM database, with the driver's text
struct ProFirstFehler : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Prepares, binds the values to the question marks in list order and executes; a failure of
// prepare or exec is thrown with the driver's text. The query comes back standing before its first
// row, so a reader must call next() first.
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
    // 30 December 1899 is day zero of the OLE date count, so a date stored as 0 counts as empty:
    // 30.12.1899 12:00 gives today at midnight, 31.12.1899 is kept.
    return d.isValid() && d.date() > QDate(1899, 12, 30) ? d : QDateTime(QDate::currentDate(), QTime(0, 0));
}

// a failed step of the material's run: the run's message, the step's
// message and its database text behind it
TErgebnis<> abgleichFehler(const QString& MaterialNr, const TErgebnisBasis& Schritt)
{
    // For material 12 and a failed price step the detail reads "Mat-Nr.:12", then the price step's
    // message, then its own detail, each on a new line.
    return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Abgleich von ProFirst-Material"),
                               QStringLiteral("Mat-Nr.:") + MaterialNr + QStringLiteral("\r\n") + Schritt.Meldung()
                                   + QStringLiteral("\r\n") + Schritt.Detail());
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
    // An open connection stays as it is, so a changed ProFirst_Datenbank takes effect after a
    // close and a new open.
    if (Connected())
        return;
    // Remembered before the attempt, so that DatabaseName() can name the path in the connect error
    // when opening fails.
    m_pfad = ProFirst_Datenbank;
    // The prefix is found in upper or lower case and its five characters are cut off: "odbc:CAM"
    // opens the data source "CAM". Nothing is returned here; the caller has to ask Connected()
    // afterwards.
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
    if (!_dataProFirst)
        _dataProFirst = this;
}

T_dataProFirst::~T_dataProFirst()
{
    // Destroying a second instance must not clear the pointer to the first.
    if (_dataProFirst == this)
        _dataProFirst = nullptr;
}

// Names cannot be bound as values, so they go into the statement text and have to match the name
// pattern first. On an empty table max() gives one row with null, which reads as 0; the callers
// add 1, so numbering starts at 1.
TErgebnis<int> T_dataProFirst::_Get_MaxID(const QString& Tabelle, const QString& Feld)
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
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Ermitteln der nächsten Nummer."),
                                   QString::fromStdString(e.what()));
    }
}

// Answers the id of the matching row, or inserts one under the highest id plus one. It works in
// the caller's transaction, so when a later step fails the new row goes with it.
TErgebnis<int> T_dataProFirst::_Check_Thickness(int IDMaterial, double Dicke)
{
    try {
        QSqlDatabase db = QSqlDatabase::database(ProFirstDB->Verbindungsname(), false);
        // searched with two decimals, stored as given
        const double gesucht = QString::number(Dicke, 'f', 2).toDouble();
        QSqlQuery q = ausfuehren(db, QStringLiteral("select IDThickness from Thickness where IDMaterial = ? and Thickness = ?"),
                                 {IDMaterial, gesucht});
        if (q.next())
            return q.value(0).toInt();
        const TErgebnis<int> hoechste = _Get_MaxID(QStringLiteral("Thickness"), QStringLiteral("IdThickness"));
        if (!hoechste)
            return hoechste;
        ausfuehren(db, QStringLiteral("insert into Thickness (IDThickness, IDMaterial, Thickness) values (?, ?, ?)"),
                   {*hoechste + 1, IDMaterial, Dicke});
        return *hoechste + 1;
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Abgleich von ProFirst-Material"),
                                   QStringLiteral("IDMat.:") + QString::number(IDMaterial) + QStringLiteral("\r\n")
                                       + QString::fromStdString(e.what()));
    }
}

// Price and date are compared and updated separately, so an unchanged row is not written. An empty
// date differs from a valid stored one and is therefore replaced by today's date.
TErgebnis<> T_dataProFirst::Check_Price(int IDMaterialType, int IDThickness, double Preis, const QDateTime& Preisdatum)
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
        return {};
    } catch (const std::exception& e) {
        return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Abgleich von ProFirst-Preis."),
                                   QStringLiteral("Mat-Nr.:") + QString::number(IDMaterialType) + QStringLiteral("\r\n")
                                       + QString::fromStdString(e.what()));
    }
}

TErgebnis<> T_dataProFirst::_Check_Material_Type(int MaterialNr, int IDMaterial, const QString& Code, double Dicke,
                                                 double Preis, const QDateTime& Preisdatum, bool Schliessen)
{
    // The run sits in a lambda so that its many early returns all lead to the closing step below.
    // The transaction object is destroyed before the lambda returns, hence before the connection
    // can be closed.
    const TErgebnis<> r = [&]() -> TErgebnis<> {
        if (!ProFirstDB->Connected())
            ProFirstDB->SetConnected(true);
        if (!ProFirstDB->Connected())
            return TErgebnis<>::Fehler(QStringLiteral("Connect-Fehler: ") + ProFirstDB->DatabaseName(),
                                       ProFirstDB->Fehler());
        QSqlDatabase db = QSqlDatabase::database(ProFirstDB->Verbindungsname(), false);
        const QString nummer = QString::number(MaterialNr);
        try {
            // a step that answers not done leaves the transaction unwritten
            mv::fremd::Transaktion ta(*ProFirstDB);
            // the link's own row: the comment is the material number, exactly
            QSqlQuery q = ausfuehren(db, QStringLiteral("select IDMaterialType, IDMaterial, Code from Material_Type where "
                                                        "Comment = ? order by IDMaterialType"),
                                     {nummer});
            int typ = 0;
            if (q.next()) {
                typ = q.value(0).toInt();
                // Cut before comparing, since the stored code is cut as well: with the full
                // "S235JR+AR nach DIN EN 10025-2" the row holding "S235JR+AR nach DIN E" would
                // look changed on each run.
                const QString code = Code.left(20);
                if (q.value(1).toInt() != IDMaterial || q.value(2).toString() != code)
                    ausfuehren(db, QStringLiteral("update Material_Type set IDMaterial = ?, Code = ? where IDMaterialType = ?"),
                               {IDMaterial, code, typ});
            } else {
                const TErgebnis<int> hoechste = _Get_MaxID(QStringLiteral("Material_Type"), QStringLiteral("IdMaterialType"));
                if (!hoechste)
                    return abgleichFehler(nummer, hoechste);
                typ = *hoechste + 1;
                ausfuehren(db, QStringLiteral("insert into Material_Type (IDMaterialType, IDMaterial, Code, Comment) values "
                                              "(?, ?, ?, ?)"),
                           {typ, IDMaterial, Code.left(20), nummer});
            }
            // The price row is keyed by type and thickness, so both ids must be known before
            // Check_Price runs.
            const TErgebnis<int> dicke = _Check_Thickness(IDMaterial, Dicke);
            if (!dicke)
                return abgleichFehler(nummer, dicke);
            const TErgebnis<> preis = Check_Price(typ, *dicke, Preis, Preisdatum);
            if (!preis)
                return abgleichFehler(nummer, preis);
            ta.festschreiben();
            return {};
        } catch (const std::exception& e) {
            return TErgebnis<>::Fehler(QStringLiteral("Fehler beim Abgleich von ProFirst-Material"),
                                       QStringLiteral("Mat-Nr.:") + nummer + QStringLiteral("\r\n")
                                           + QString::fromStdString(e.what()));
        }
    }();
    // Reached after success and failure alike, a failed connect included.
    if (Schliessen)
        ProFirstDB->SetConnected(false);
    return r;
}
