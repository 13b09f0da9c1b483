#pragma once
#include "AppContext.h"

#include <QImage>

#include <functional>
#include <memory>
#include <vector>

class QPrinter;
class QWidget;

// Makes one page's window: created hidden and filled from the image by its own loading. The
// printout renders it and then disposes of it.
using PageMaker = std::function<std::unique_ptr<QWidget>()>;

// The Print command: closes the editors (unconfirmed edits are dropped, so the pages show the
// image), lets the user choose a printer, and prints each window on a page of its own in one job.
// Cancel or any failure prints nothing and says nothing. True when the pages went out.
bool PrintData(AppContext& ctx, QPrinter& printer, const std::vector<PageMaker>& pages,
               const std::function<void()>& closeEditors);

// The picture of a window as on screen, at `scale` times its pixels: enough to read on paper while
// keeping a page small.
QImage WindowPicture(QWidget& window, qreal scale = 2.0);
