#pragma once
// The documents a production-papers run offers beside its reports: every
// document filed under a part of the marked positions' parts lists whose
// file exists, with its print default, and PDF files ready to be merged into
// the printed reports. With the archive's report object for outside
// documents (REPORTOBJEKTE.EXTERNE_DOKUMENTE "J") every document belongs to
// that report and every PDF is ticked.
#include <QList>
#include <QString>
#include <functional>

#include "core/data/ergebnis.h"

namespace auftragaufpos {

struct TFertigungsDokument {
    QString Dateiname;        // the caption: DATEINAME
    QString Drucken_Vorgabe;  // "Ja" when DRUCKEN_FA is "J", else "Nein"
    QString ReportText;       // the report it goes with
    QString Bereich;          // order number "-" position number
    QString Mergable;         // "J" for a PDF file, else "N"
    QString Pfad;             // the file
    int ReportObjekt_Nummer = 0;
    int Nummer_Intern = 0;    // running count from 1
    bool Angehakt = false;
};

// the full path of an archived document; empty when it is not known
using Archivpfad = std::function<QString(int DokumentNr)>;
// the document archive's path (module TDM_DMS, reached by name); empty
// while there is no archive
QString _DMS_Dokument_Pfad(int DokumentNr);

// The documents of the order's positions (position numbers), position by
// position in DOKUBEZ order: the file is the archive's path for
// DMS_DOKUMENT_NR 1 or more, else DATEIPFAD and DATEINAME; documents whose
// file does not exist are left out. Fehler on a database error.
TErgebnis<QList<TFertigungsDokument>> _Fertigungsdokumente(int AuftragNr, const QList<int>& Positionen,
                                                           const Archivpfad& Archiv);

} // namespace auftragaufpos
