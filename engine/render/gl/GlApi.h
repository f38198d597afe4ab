/*
 * Declares the GL calls used by the backend as function pointers with the usual GL names, in
 * namespace engine::gl. One macro list drives everything: it is expanded here into extern
 * declarations and by the source file into definitions and lookups, so the three can't drift
 * apart. Load has to succeed before the first call through a pointer, since they all start as
 * null. Switching prototypes off ahead of gl3.h keeps that header from declaring global functions
 * of the same names, which would make an unqualified glClear ambiguous under using namespace gl.
 */
#pragma once
// Our own OpenGL ES 3.0 entry points, loaded through a proc-address function (SDL_GL_GetProcAddress
// in the app, anything equivalent in tests). The same table runs on a GL 3.3 core context: only
// functions that both APIs share are listed. Include this header in the GL backend's .cpp files
// only; nothing outside engine/render/gl sees GL.
#define GL_GLES_PROTOTYPES 0
#include <GLES3/gl3.h>

#include <string>

// Each entry gives the pointer type from gl3.h and the function's name. The name serves as the
// variable and, turned into a string, as the key for the loader, so its spelling must match GL's
// exactly. The type is applied with reinterpret_cast, so the compiler can't tell when it belongs
// to another function. Adding an entry makes that function mandatory: Load returns false if the
// loader can't supply it, even when no draw would use it. Entry order affects just the order of
// names in the error text. Every line but the last needs its trailing backslash.
#define ENGINE_GL_FUNCTIONS(X)                                       \
    X(PFNGLACTIVETEXTUREPROC, glActiveTexture)                       \
    X(PFNGLATTACHSHADERPROC, glAttachShader)                         \
    X(PFNGLBINDATTRIBLOCATIONPROC, glBindAttribLocation)             \
    X(PFNGLBINDBUFFERPROC, glBindBuffer)                             \
    X(PFNGLBINDFRAMEBUFFERPROC, glBindFramebuffer)                   \
    X(PFNGLBINDRENDERBUFFERPROC, glBindRenderbuffer)                 \
    X(PFNGLBINDTEXTUREPROC, glBindTexture)                           \
    X(PFNGLBINDVERTEXARRAYPROC, glBindVertexArray)                   \
    X(PFNGLBLENDEQUATIONPROC, glBlendEquation)                       \
    X(PFNGLBLENDFUNCSEPARATEPROC, glBlendFuncSeparate)               \
    X(PFNGLBUFFERDATAPROC, glBufferData)                             \
    X(PFNGLBUFFERSUBDATAPROC, glBufferSubData)                       \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, glCheckFramebufferStatus)     \
    X(PFNGLCLEARPROC, glClear)                                       \
    X(PFNGLCLEARCOLORPROC, glClearColor)                             \
    X(PFNGLCLEARDEPTHFPROC, glClearDepthf)                           \
    X(PFNGLCLEARSTENCILPROC, glClearStencil)                         \
    X(PFNGLCOLORMASKPROC, glColorMask)                               \
    X(PFNGLCOMPILESHADERPROC, glCompileShader)                       \
    X(PFNGLCREATEPROGRAMPROC, glCreateProgram)                       \
    X(PFNGLCREATESHADERPROC, glCreateShader)                         \
    X(PFNGLCULLFACEPROC, glCullFace)                                 \
    X(PFNGLDELETEBUFFERSPROC, glDeleteBuffers)                       \
    X(PFNGLDELETEFRAMEBUFFERSPROC, glDeleteFramebuffers)             \
    X(PFNGLDELETEPROGRAMPROC, glDeleteProgram)                       \
    X(PFNGLDELETERENDERBUFFERSPROC, glDeleteRenderbuffers)           \
    X(PFNGLDELETESHADERPROC, glDeleteShader)                         \
    X(PFNGLDELETETEXTURESPROC, glDeleteTextures)                     \
    X(PFNGLDELETEVERTEXARRAYSPROC, glDeleteVertexArrays)             \
    X(PFNGLDEPTHFUNCPROC, glDepthFunc)                               \
    X(PFNGLDEPTHMASKPROC, glDepthMask)                               \
    X(PFNGLDISABLEPROC, glDisable)                                   \
    X(PFNGLDISABLEVERTEXATTRIBARRAYPROC, glDisableVertexAttribArray) \
    X(PFNGLDRAWARRAYSPROC, glDrawArrays)                             \
    X(PFNGLDRAWELEMENTSPROC, glDrawElements)                         \
    X(PFNGLDRAWELEMENTSINSTANCEDPROC, glDrawElementsInstanced)       \
    X(PFNGLENABLEPROC, glEnable)                                     \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, glEnableVertexAttribArray)   \
    X(PFNGLFINISHPROC, glFinish)                                     \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, glFramebufferRenderbuffer)   \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, glFramebufferTexture2D)         \
    X(PFNGLFRONTFACEPROC, glFrontFace)                               \
    X(PFNGLGENBUFFERSPROC, glGenBuffers)                             \
    X(PFNGLGENFRAMEBUFFERSPROC, glGenFramebuffers)                   \
    X(PFNGLGENRENDERBUFFERSPROC, glGenRenderbuffers)                 \
    X(PFNGLGENTEXTURESPROC, glGenTextures)                           \
    X(PFNGLGENVERTEXARRAYSPROC, glGenVertexArrays)                   \
    X(PFNGLGETACTIVEUNIFORMPROC, glGetActiveUniform)                 \
    X(PFNGLGETERRORPROC, glGetError)                                 \
    X(PFNGLGETINTEGERVPROC, glGetIntegerv)                           \
    X(PFNGLGETPROGRAMINFOLOGPROC, glGetProgramInfoLog)               \
    X(PFNGLGETPROGRAMIVPROC, glGetProgramiv)                         \
    X(PFNGLGETSHADERINFOLOGPROC, glGetShaderInfoLog)                 \
    X(PFNGLGETSHADERIVPROC, glGetShaderiv)                           \
    X(PFNGLGETSTRINGPROC, glGetString)                               \
    X(PFNGLGETUNIFORMLOCATIONPROC, glGetUniformLocation)             \
    X(PFNGLLINKPROGRAMPROC, glLinkProgram)                           \
    X(PFNGLMAPBUFFERRANGEPROC, glMapBufferRange)                     \
    X(PFNGLPIXELSTOREIPROC, glPixelStorei)                           \
    X(PFNGLREADPIXELSPROC, glReadPixels)                             \
    X(PFNGLRENDERBUFFERSTORAGEPROC, glRenderbufferStorage)           \
    X(PFNGLSCISSORPROC, glScissor)                                   \
    X(PFNGLSHADERSOURCEPROC, glShaderSource)                         \
    X(PFNGLSTENCILFUNCPROC, glStencilFunc)                           \
    X(PFNGLSTENCILMASKPROC, glStencilMask)                           \
    X(PFNGLSTENCILOPPROC, glStencilOp)                               \
    X(PFNGLTEXIMAGE2DPROC, glTexImage2D)                             \
    X(PFNGLTEXPARAMETERIPROC, glTexParameteri)                       \
    X(PFNGLTEXSUBIMAGE2DPROC, glTexSubImage2D)                       \
    X(PFNGLUNIFORM1FPROC, glUniform1f)                               \
    X(PFNGLUNIFORM1IPROC, glUniform1i)                               \
    X(PFNGLUNIFORM2FPROC, glUniform2f)                               \
    X(PFNGLUNIFORM3FPROC, glUniform3f)                               \
    X(PFNGLUNIFORM4FPROC, glUniform4f)                               \
    X(PFNGLUNIFORMMATRIX4FVPROC, glUniformMatrix4fv)                 \
    X(PFNGLUNMAPBUFFERPROC, glUnmapBuffer)                           \
    X(PFNGLUSEPROGRAMPROC, glUseProgram)                             \
    X(PFNGLVERTEXATTRIB4FPROC, glVertexAttrib4f)                     \
    X(PFNGLVERTEXATTRIBDIVISORPROC, glVertexAttribDivisor)           \
    X(PFNGLVERTEXATTRIBPOINTERPROC, glVertexAttribPointer)           \
    X(PFNGLVIEWPORTPROC, glViewport)

namespace engine::gl {

// For glClear this yields extern PFNGLCLEARPROC glClear; and a call such as glClear(bits) then
// goes through the pointer. The pointers are plain globals rather than members of a context
// object, so the whole process shares one table. A second Load that gets a loader overwrites every
// entry, also for a backend made earlier, and leaves null in the entries it couldn't find. Nothing
// checks for null at the call.
#define ENGINE_GL_DECLARE(type, name) extern type name;
// This expansion produces declarations alone, so several source files can include the header and
// still link to the single set of variables defined in GlApi.cpp.
ENGINE_GL_FUNCTIONS(ENGINE_GL_DECLARE)
#undef ENGINE_GL_DECLARE

using ProcLoader = void* (*)(const char* name);

// Fills the table. False with the missing names in `error` when the context lacks any of them.
bool Load(ProcLoader loader, std::string& error);

}  // namespace engine::gl
