#pragma once
#include "AppContext.h"

#include <QPageRanges>
#include <QPicture>

#include <functional>
#include <memory>
#include <vector>

class QPrinter;
class QWidget;

// Makes one page's window from the context it is given: created hidden and filled from that
// context's image by its own loading. The printout renders it and then disposes of it.
using PageMaker = std::function<std::unique_ptr<QWidget>(AppContext&)>;

// The Print command: closes the editors (unconfirmed edits are dropped, so the pages show the
// image), lets the user choose a printer, and prints each window on a page of its own in one job
// (the pages, copies and order chosen in the dialog: PrintOrder).
// The windows are loaded from a copy of the image and state: what their loading normalises shows
// on paper but leaves the program's image, DataSaved and settings as they were. Cancel or any
// failure prints nothing and says nothing. True when the pages went out.
bool PrintData(AppContext& ctx, QPrinter& printer, const std::vector<PageMaker>& pages,
               const std::function<void()>& closeEditors);

// What the print dialog chose that decides which pages go out, and in which order.
struct PrintChoices {
    QPageRanges ranges; // none: every page
    int copies = 1;
    bool collate = true;
    bool lastFirst = false;
    bool printerMakesCopies = false; // a print server, which makes the copies itself
};
PrintChoices ChoicesOf(const QPrinter& printer);

// The pages of a job of pageCount pages, numbered from 1, in the order they go to the printer:
// those of the range chosen in the print dialog (every page where none is). Where the printer
// takes no copies itself, as a PDF file, each copy is printed, collated or page by page, and the
// last page first where that was asked. A print server gets the one set in the dialog's order:
// it makes the copies, and the job asks it for the last page first among its options.
std::vector<int> PrintOrder(int pageCount, const PrintChoices& choices);

// The picture of a window as on screen, recorded as drawing commands in the window's pixels: on
// paper its text stays text and its edges stay sharp at any size.
QPicture WindowPicture(QWidget& window);
