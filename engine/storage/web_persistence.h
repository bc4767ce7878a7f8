#pragma once
// The web build keeps the data folder in memory and copies it into the browser's
// IndexedDB; every committed change (a file renamed into place, a file removed) asks for
// a copy, which the page makes soon after, on the main thread.  Elsewhere the file
// system is the disk and this does nothing.
namespace lantern {

// Safe from any thread; cheap (the page merges requests that come close together).
void RequestPersistence();

}  // namespace lantern
