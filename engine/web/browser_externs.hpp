/*
 * Declares the calls from C++ into the page's script, with C linkage so that their names are not
 * mangled. Only plain C types cross over: results go into memory the caller supplies or to a
 * function pointer, which gets its userData back because it cannot capture an object.
 */
#pragma once

// The functions of brickfall_web.js that the engine's browser providers call.

extern "C" {
void brickfall_web_data_folder(char* buffer, int size);
void brickfall_web_file_written(const char* path);
void brickfall_web_describe(int* touchPoints, int* canvasWidth, int* canvasHeight,
                            int* displayWidth, int* displayHeight);
void brickfall_web_watch_visibility(void (*callback)(void* userData, int visible), void* userData);
int brickfall_web_take_resize(int* canvasWidth, int* canvasHeight, int* displayWidth,
                              int* displayHeight);
void brickfall_web_frame_cost(double milliseconds);
void brickfall_web_tell(const char* text);
int brickfall_web_preferences(char* languages, int size);
// BrowserFileExchange takes a zero ok, null bytes or a negative length as no file.
void brickfall_web_pick_file(int maxBytes,
                             void (*callback)(void* userData, const char* bytes, int length,
                                              int ok),
                             void* userData);
// The name ends at its zero byte, while the content goes by length and may contain zeros.
void brickfall_web_offer_file(const char* fileName, const char* bytes, int length);
// Both buffers come with their capacity, and the callback reports a separate length for each.
void brickfall_web_http_send(const char* method, const char* url, const char* headerLines,
                             const char* body, int bodyLength, char* bodyBuffer, int maxBody,
                             char* headerBuffer, int maxHeaders, int timeoutMs,
                             void (*callback)(void* userData, int status, int bodyLength,
                                              int headerLength, int error),
                             void* userData);
}
