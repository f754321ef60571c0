/*
 * Draws one car offscreen and writes it as a PNG for a command-line run. Options are checked first
 * and fail with status 2. The car is then loaded from a file or from the executable, failing with
 * status 1. Display flags come from the settings, with any --set overrides applied. A positive
 * frame count first draws that many timed frames and prints their mean time; the saved picture is
 * then rendered on its own. Each failure prints one "tavrel: " line to stderr and returns its
 * status.
 */
#include "app/Screenshot.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPalette>
#include <cstdio>
#include <iostream>

#include "app/QtPictures.h"
#include "base/Format.h"
#include "base/Messages.h"
#include "document/Document.h"
#include "document/ProgramValues.h"
#include "view/OffscreenFrame.h"

namespace tavrel {
namespace {

int fail(const std::string& text, int status) {
  std::fprintf(stderr, "tavrel: %s\n", text.c_str());
  return status;
}

// "right, left, ... or back-right".
std::string fixedViewNames() {
  std::string names;
  // Nothing goes before the first name, " or " before the last and ", " before the others, so
  // views a, b, c give "a, b or c". A single view gets no separator, since the first test wins.
  for (const FixedView& view : kFixedViews)
    names += std::string(names.empty() ? "" : &view == &kFixedViews.back() ? " or " : ", ") + std::string(view.name);
  return names;
}

// The viewpoint of options that make sense.
Viewpoint viewpointFor(const ScreenshotOptions& options) {
  Viewpoint viewpoint;
  // Dereferenced without a check, because ScreenshotOptionsError has already rejected unknown view
  // names before this is called.
  if (options.view) viewpoint.SetFixedView(*FixedViewNamed(*options.view));
  if (options.camera) viewpoint.m_CameraView = *options.camera;
  return viewpoint;
}

bool loadCar(Document& document, const StartOptions& start) {
  // A successful load is not enough: a document without a car has nothing to draw.
  if (start.importFromExe) return document.NewFromExecutable() == ExeImport::Imported && document.HasCar();
  return document.Open(start.file.toStdString()) && document.HasCar();
}

}  // namespace

std::optional<std::string> ScreenshotOptionsError(const ScreenshotOptions& options) {
  if (options.size.width() < 1 || options.size.height() < 1) return "--size takes two positive numbers W,H";
  if (options.view && FixedViewNamed(*options.view) == nullptr) return "--view takes " + fixedViewNames();
  if (options.camera && (*options.camera < 1 || *options.camera > 9)) return "--camera takes 1 to 9";
  return std::nullopt;
}

int RunScreenshot(const ScreenshotOptions& options, const StartOptions& start, Settings& settings) {
  if (const auto error = ScreenshotOptionsError(options)) return fail(*error, 2);
  // Exactly one source is needed. The test is true for an empty file without --import-exe, and for
  // a file given together with --import-exe.
  if (start.file.isEmpty() == !start.importFromExe) return fail("--screenshot takes one car file or --import-exe", 2);
  DisplayFlags flags = ReadDisplayFlags(settings);
  if (!options.set.empty())
    if (const auto error = SetDisplayFlags(flags, options.set)) return fail(*error, 2);
  const Viewpoint viewpoint = viewpointFor(options);

  ProgramValues program(settings);
  if (start.gameDirectory) program.OverrideGameLocation(*start.gameDirectory);
  if (start.patchLevel)
    program.OverridePatchLevel(*start.patchLevel);
  else
    program.UseStoredPatchLevel();
  StreamMessages messages(std::cerr);
  Document document(program, messages);
  document.ListNothing();
  if (!loadCar(document, start)) return fail("no car to draw", 1);
  document.ShowLivery(flags.m_CarJamName);

  OffscreenFrame frame(document.TextureBitmaps());
  if (!frame.Ready()) return fail("Cannot Make OpenGL Context", 1);
  const QSize largest = frame.LargestSize();
  // Checked against the context's limit before any drawing, so an oversize request is an option
  // error with status 2.
  if (options.size.width() > largest.width() || options.size.height() > largest.height())
    return fail(format("--size %d,%d is larger than OpenGL draws here: at most %d,%d", options.size.width(),
                       options.size.height(), largest.width(), largest.height()),
                2);
  const FrameInput input{document.GetCar(), document.Mapping(), flags, document.GetSelection()};
  const ViewMatrices view =
      ViewMatricesFor(viewpoint, document.GetCar(), {options.size.width(), options.size.height()});
  const QColor background = QApplication::palette().color(QPalette::Base);
  // Example: 100 frames taking 250,000,000 ns print "2.500 ms".
  if (options.frames > 0) {
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < options.frames; ++i) frame.Draw(input, view, options.size, background);
    std::fprintf(stderr, "mean frame time: %.3f ms\n",
                 static_cast<double>(timer.nsecsElapsed()) / 1e6 / options.frames);
  }
  const QImage picture = frame.Render(input, view, options.size, background);
  if (picture.isNull()) return fail("Cannot Grab Screen", 1);
  // The result converts to false on failure, and WriteFailureMessage turns it into the printed
  // text.
  if (const WriteResult written = WritePngFile(picture, options.out.toStdString()); !written)
    return fail(WriteFailureMessage(written), 1);
  return 0;
}

}  // namespace tavrel
