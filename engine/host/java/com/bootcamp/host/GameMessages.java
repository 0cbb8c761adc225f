package com.bootcamp.host;

/**
 * The host's way into the game: a call of a handler, by the receiver object's name and the handler's
 * name, with one text ("AndroidMsgReceiver", "GetAndroidMsg", "RewardUnlockMode"). Safe from any
 * thread; the call is queued and runs on the game's main thread at the start of its next frame. The
 * game binds the native method when its JNI host starts; a call before that throws
 * UnsatisfiedLinkError.
 */
public final class GameMessages {
    private GameMessages() {}

    public static native void send(String objectName, String methodName, String text);
}
