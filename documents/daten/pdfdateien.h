#pragma once
// PDF files worked on without showing them: printing with printer, copies,
// page range, tray, fit and duplex options; merging several files into one;
// reading the group markers reports print onto pages; splitting a file into
// one file per group. Pages are read with Poppler, files combined with qpdf
// (both in the PDF tools module, loaded on the first call that needs it:
// without the module such calls find nothing and change nothing, and the
// reason is logged), printed through CUPS ("lp").
#include <QList>
#include <QString>
#include <QStringList>

// the option entries of a print, each "KEY=value" in double quotes, joined
// by ", " (PRINTER, COPIES, TRAY1, TRAY2, STRETCH, DUPLEX; FROM and TO above
// 0; header and footer entries only when a text of theirs is set)
QString _PDF_Druck_Optionen(const QString& Printer, int Copies, int FromPage, int ToPage, int Tray1, int Tray2,
                            int Stretch, int Duplex, const QString& HeaderFont, int HeaderSize,
                            const QString& HeaderLeft, const QString& HeaderCentre, const QString& HeaderRight,
                            const QString& FooterFont, int FooterSize, const QString& FooterLeft,
                            const QString& FooterCentre, const QString& FooterRight);

// the paper trays of a CUPS printer (the default printer for an empty name)
// as its driver lists them ("lpoptions -l", option InputSlot), in order;
// empty when the printer names none
QStringList _PDF_Drucker_Schaechte(const QString& Printer);

// The "lp" calls for those options and the file, one argument list per
// job. TRAY1 feeds the first page printed, TRAY2 the pages after it: when
// both name a tray and differ, the first page is a job of its own (Seitenzahl
// 0: the file's page count is not known). Tray n (1-based) is the printer's
// n-th tray of Schaechte (InputSlot), else the IPP tray "tray-n"
// (media-source). FROM and TO become the page range.
QList<QStringList> _PDF_Druck_Auftraege(const QString& FileName, const QString& Optionen,
                                        const QStringList& Schaechte, int Seitenzahl);

// Prints the file through "lp" (found in PATH) and waits for it to take the
// jobs; nothing is reported back (header and footer texts are not printed:
// CUPS has no such options).
void _PDF_Drucken(const QString& FileName, const QString& Printer, int Copies, int FromPage, int ToPage, int Tray1,
                  int Tray2, int Stretch, int Duplex, const QString& HeaderFont, int HeaderSize,
                  const QString& HeaderLeft, const QString& HeaderCentre, const QString& HeaderRight,
                  const QString& FooterFont, int FooterSize, const QString& FooterLeft, const QString& FooterCentre,
                  const QString& FooterRight);

// Merges the existing files of the list, in list order, behind the pages of
// TargetFile when it exists, into TargetFile. True only when TargetFile now
// holds the merged document (a target that could not be replaced, or a list
// without a readable file, gives false and leaves TargetFile as it was).
bool _PDF_Dateien_Zusammenfuehren(const QStringList& Files, QString& TargetFile);

// the group value of one page text: the text between the begin marker
// "#!*%CoMeBl_B%*!#" and the end marker "#!*%CoMeBl_E%*!#" less one
// character on each side, trimmed; empty when the page has none
QString _PDF_Textmarke_Lesen(const QString& PageText);

// the groups of a file in the order of their first page, and per group its
// 1-based page numbers joined by ","
void _PDF_Textmarken_Ermitteln(const QString& FileName, QStringList& GroupList, QStringList& GroupPageList);

// One file per group, beside the source: its name without extension, "_",
// the group value made fit for a file name, ".pdf"; holding the group's
// pages (the page lists may use "," and ";" and blanks). The names come back
// in GroupPDFDokList, line for line with the groups.
void _PDF_Aufteilen(const QString& FileName, const QStringList& GroupList, QStringList& GroupPDFDokList,
                    const QStringList& GroupPageList);

// the number of pages of a PDF file (0 when it cannot be read)
int _PDF_Seitenzahl(const QString& FileName);
// the text of one page (0-based)
QString _PDF_Seitentext(const QString& FileName, int Seite);
