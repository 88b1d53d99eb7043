// Linked with --js-library: pulls in the runtime helpers that SDL's browser code calls but
// does not ask the linker for (emscripten's own SDL port would).
mergeInto(LibraryManager.library, {
  gridora_keep_sdl_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  gridora_keep_sdl_helpers: function () {},
});
