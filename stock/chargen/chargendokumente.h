#pragma once
// Documents of a batch: files in the batch's folder under the root folder
// of the batch documents, each listed in CHARGEN_DOKUMENTE with its class.
//
// A stored name is "CHR" + batch number + "_" + (class mask + "_" when the
// class has one) + the source file's name, e.g. CHR10001_Zeugnis_abc.pdf.
// Names never leave the batch folder: folder parts and ".." are stripped,
// and no file is ever overwritten.
#include <QList>
#include <QString>

namespace mv::db {
class Transaction;
}

// a row of CHARGEN_DOKUMENTE
struct TChargenDokument {
    int NUMMER = 0;  // 0: new, drawn when stored
    int CHARGENNUMMER = -1;
    int DOKUMENT_KLASSE_NR = -1;
    QString DATEINAME;
    QString DOKUMENT_ERFASSUNG = QStringLiteral("N");
    QString KLASSENNAME;  // read
};

// a row of CHARGEN_DOK_KLASSEN
struct TChargenDokKlasse {
    int NUMMER = 0;
    QString KLASSENNAME;
    QString DATEINAME_MASKE;
};

namespace chargendokumente {

// the batch's folder with a trailing separator; empty without root folder
// or for a batch number below 1
QString Ordner(const QString& Stammverzeichnis, int ChargenNr);
// the name alone: folder parts (/ and \) and ".." removed, surrounding
// blanks trimmed
QString Bereinigt(const QString& Name);
// the stored name for a source file (its folder is dropped)
QString Gespeicherter_Name(int ChargenNr, const QString& Maske, const QString& Quelle);
// The field text after a change of class: the prefix "CHR<nr>_" and the
// old class's mask with its "_" are cut off and the new prefix put in
// front. An empty text stays empty.
QString Klasse_Wechseln(const QString& Feld, int ChargenNr, const QString& AlteMaske, const QString& NeueMaske);

// Brings the file into the folder under `NeuerName`: when a file of the
// remembered name is in the folder it is renamed, else the source file is
// copied. Creates the folder. Never overwrites: a file of the new name
// already there is left as it is (true, nothing to do when it is the
// renamed file itself). False with `Fehler` set when the file could not
// be brought in.
bool Datei_Ablegen(const QString& Ordner, const QString& Quelle, const QString& GemerkterName,
                   const QString& NeuerName, QString& Fehler);

// --- rows (errors reach the caller) --------------------------------------------------------
QList<TChargenDokKlasse> Klassen(mv::db::Transaction* t);
QList<TChargenDokument> Dokumente(mv::db::Transaction* t, int ChargenNr);
// insert (NUMMER 0: drawn from CHARGENDOKUMENTE_NEXTNUMMER) or update
void Speichern(mv::db::Transaction* t, TChargenDokument& Dokument);
// the row only; its file stays in the folder
void Loeschen(mv::db::Transaction* t, int Nummer);

} // namespace chargendokumente
