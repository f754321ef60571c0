/*
 * Defines the rows of the file exchanges. Each row pairs an open or save dialog kind with a
 * function that reads a file into the car or writes the car to it. Exports have a null step name,
 * so FileCommands::Exchange runs them directly. Imports carry the name of their history step, and
 * the CTF and WaveFront points imports also ask that the car be whole first.
 */
#include "document/Exchanges.h"

#include "modeller/ObjExport.h"
#include "modeller/ObjImport.h"
#include "modeller/TransferFile.h"
#include "shape/CameraFile.h"

namespace tavrel {

const FileExchange kCameraExport{
    FileAction::Save, kCameraFileKind,
    [](const std::filesystem::path& file, Shape& car, Messages& messages) { SaveCameras(file, car, messages); },
    nullptr, false};

// Camera import makes a named step but skips the whole-car check.
const FileExchange kCameraImport{
    FileAction::Open, kCameraFileKind,
    [](const std::filesystem::path& file, Shape& car, Messages& messages) { LoadCameras(file, car, messages); },
    "Camera Import", false};

const FileExchange kCtfExport{
    FileAction::Save, kTransferFileKind,
    [](const std::filesystem::path& file, Shape& car, Messages& messages) { ExportCtf(file, car, messages); }, nullptr,
    false};

const FileExchange kCtfImport{
    FileAction::Open, kTransferFileKind,
    [](const std::filesystem::path& file, Shape& car, Messages& messages) { ImportCtf(file, car, messages); },
    "CTF Import", true};

// A change of the whole car (a scale, a turn) is taken only when the player says yes.
const FileExchange kObjPointsImport{FileAction::Open, kObjFileKind,
                                    [](const std::filesystem::path& file, Shape& car, Messages& messages) {
                                      ImportObjPoints(file, car, ShapeKind::Car, WholeChange::Ask, messages);
                                    },
                                    "WaveFront Points Import", true};

}  // namespace tavrel
