/*
 * Wires a document window's car view to its commands: the constructor registers each handler
 * through Handle, with a second callback wherever a command shows a checked state. Display
 * switches flip a flag and redraw either this view or every view of the document. Viewpoint
 * changes that alter the camera or fixed view redraw all views, while zoom, fit and reset repaint
 * only this one. Printing and RCR images both start from GrabFrame's picture of the current frame,
 * which is then either scaled onto a page or saved as a PNG file through the file chooser.
 */
#include "app/CarChildView.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "app/CommandTable.h"
#include "app/QtPictures.h"
#include "app/RcrDistancesDialog.h"
#include "app/ValueDialogs.h"
#include "base/Messages.h"
#include "document/Document.h"
#include "document/FileChooser.h"
#include "document/ProgramValues.h"

namespace tavrel {
namespace {

// The save dialog's kind for the RCR picture: default file name, extension and a filter string
// whose entries are separated by "|".
constexpr FileDialogKind kPngFileKind{"rcr-back.png", "png", "PNG Pictures (*.png)|*.png|All Files (*.*)|*.*|"};

}  // namespace

CarChildView::CarChildView(Document& document, ProgramValues& program, EditorHost& editors, Messages& messages,
                           FileChooser& chooser, QPrinter& printer)
    : CarView(document, program, editors), m_Messages(messages), m_Chooser(chooser) {
  AddDisplaySwitches();
  AddViewpoints();
  AddTextureCommands();
  AddPrinting(printer);
  // The RCR distances handler captures `program` by reference, so that ProgramValues object has to
  // outlive this view.
  Handle(command::kRcrDistances, [this, &program] { RunRcrDistances(this, program, m_Messages); });
}

void CarChildView::AddDisplaySwitches() {
  for (const DisplaySwitch& entry : DisplaySwitches()) {
    // The member pointer and refresh kind are copied into the lambdas, so the handlers do not
    // refer back to the table entry.
    bool DisplayFlags::*flag = entry.flag;
    const Refresh refresh = entry.refresh;
    Handle(
        entry.id,
        [this, flag, refresh] {
          // Toggles through the member pointer; the second callback reports the same flag as the
          // checked state. AllViews switches redraw every view of the document, the others only
          // this widget.
          Flags().*flag = !(Flags().*flag);
          if (refresh == Refresh::AllViews)
            GetDocument().UpdateAllViews();
          else
            update();
        },
        [this, flag] { return Flags().*flag; });
  }
}

void CarChildView::AddViewpoints() {
  using namespace command;
  // A camera change redraws all views of the document, not just this one.
  const auto showCamera = [this](int camera) {
    View().m_CameraView = camera;
    GetDocument().UpdateAllViews();
  };
  Handle(
      kNormalView, [showCamera] { showCamera(Viewpoint::kNormalView); },
      [this] { return View().m_CameraView == Viewpoint::kNormalView; });
  for (std::size_t i = 0; i < kCameraViews.size(); ++i) {
    // Camera commands are numbered from 1: kCameraViews[0] selects camera 1 and kCameraViews[2]
    // camera 3, while the normal view has its own Viewpoint value.
    const int camera = static_cast<int>(i) + 1;
    Handle(
        kCameraViews[i], [showCamera, camera] { showCamera(camera); },
        [this, camera] { return View().m_CameraView == camera; });
  }
  for (const FixedViewCommand& fixed : kFixedViewCommands)
    Handle(fixed.id, [this, view = FixedViewNamed(fixed.view)] {
      View().SetFixedView(*view);
      GetDocument().UpdateAllViews();
    });
  Handle(kZoomIn, [this] {
    View().ZoomIn();
    update();
  });
  Handle(kZoomOut, [this] {
    View().ZoomOut();
    update();
  });
  Handle(kFitCar, [this] {
    // With no car in the document nothing is fitted, but the view still repaints.
    if (const Shape* car = GetDocument().GetCar()) FitCar(View(), *car, {width(), height()});
    update();
  });
  Handle(kResetView, [this] {
    View().Reset();
    update();
  });
  Handle(
      kStartStopAnimation, [this] { ToggleAnimation(); }, [this] { return View().m_Animating; });
}

void CarChildView::AddTextureCommands() {
  using namespace command;
  Handle(kSetCarTextureJam, [this] { SetCarTextureJam(); });
  Handle(kReloadTextureCfg, [this] { GetDocument().ReloadTextureCfg(); });
  Handle(
      kDrawRcrJam,
      [this] {
        ProgramValues& program = Program();
        // The switch is program-wide, yet only this document's textures are reloaded to apply it.
        program.m_DrawRcrJam = !program.m_DrawRcrJam;
        GetDocument().ReloadTextures();
      },
      [this] { return Program().m_DrawRcrJam; });
  Handle(kExportRcrJam, [this] { m_Messages.show("Current Not Implemented"); });
  Handle(kProduceRcrImages, [this] { ProduceRcrImages(); });
}

void CarChildView::SetCarTextureJam() {
  const std::optional<std::string> name = ChooseCarJam(window(), GetDocument().Livery());
  // Cancelling the chooser leaves the livery and textures as they were.
  if (!name) return;
  GetDocument().ShowLivery(*name);
  GetDocument().ReloadTextureCfg();
}

// The back view, drawn off-screen at the view's size and saved as a PNG picture.
void CarChildView::ProduceRcrImages() {
  // The view is left on the back view afterwards; UpdateAllViews redraws first so that the grabbed
  // frame shows it.
  const FixedView& back = *FixedViewNamed("back");
  View().SetFixedView(back);
  GetDocument().UpdateAllViews();
  const QImage picture = GrabFrame();
  // A null frame stops here, before the file chooser is shown.
  if (picture.isNull()) return m_Messages.show("Cannot Grab Screen");
  const auto path = m_Chooser.Choose(FileAction::Save, kPngFileKind);
  if (!path) return;
  if (const WriteResult written = WritePngFile(picture, *path); !written) m_Messages.show(WriteFailureMessage(written));
}

void CarChildView::AddPrinting(QPrinter& printer) {
  using namespace command;
  Handle(kPrint, [this, &printer] {
    // The dialog edits the shared printer's settings, and only an accepted dialog prints.
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted) Print(printer);
  });
  // Prints with the printer's current settings, showing no dialog.
  Handle(kPrintDirect, [this, &printer] { Print(printer); });
  // The picture is taken once, before the preview opens: drawing it again for
  // every page setting would draw the view behind the preview anew, blank.
  Handle(kPrintPreview, [this, &printer] {
    const QImage picture = GrabFrame();
    QPrintPreviewDialog preview(&printer, this);
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [&picture](QPrinter* target) { PrintPicture(picture, *target); });
    preview.exec();
  });
}

void CarChildView::Print(QPrinter& printer) { PrintPicture(GrabFrame(), printer); }

// The picture, as large as the page allows.
void CarChildView::PrintPicture(const QImage& picture, QPrinter& printer) {
  QPainter painter(&printer);
  // With a null picture nothing is drawn.
  if (picture.isNull()) return;
  const QRect page = painter.viewport();
  // Scaled to fit the page viewport while keeping the aspect ratio: an 800x600 picture on a
  // 4000x6000 viewport becomes 4000x3000, drawn from the top-left corner.
  const QSize size = picture.size().scaled(page.size(), Qt::KeepAspectRatio);
  painter.drawImage(QRect(page.topLeft(), size), picture);
}

}  // namespace tavrel
