package com.android.boot.faker;

import com.bootcamp.host.GameMessages;
import java.io.FileOutputStream;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.List;

/**
 * A host class of our own for the tests, under the name the game looks for. It records every message
 * it receives (in memory, and as a line of the file named by BOOTCAMP_JAVA_HOST_LOG when set), throws
 * for a message that contains "Throw", and answers a reward request ("Reward...") from a thread of its
 * own, as an advert network would once the advert is over.
 */
public class AndroidHelper {
    public static final String RECEIVER = "AndroidMsgReceiver";

    private static final List<String> received = new ArrayList<>();
    private static final List<Thread> senders = new ArrayList<>();
    private static boolean refuseConstruction = false;
    private static int constructed = 0;

    public AndroidHelper() {
        synchronized (AndroidHelper.class) {
            if (refuseConstruction) throw new IllegalStateException("construction refused by the test");
            ++constructed;
        }
    }

    public void invoke(String message) {
        synchronized (AndroidHelper.class) {
            received.add(message);
        }
        appendToLog(message);
        if (message.contains("Throw")) throw new IllegalStateException("invoke refused " + message);
        if (message.startsWith("Reward")) sendFromAnotherThread(RECEIVER, "GetAndroidMsg", message);
    }

    /** Calls the game from a new Java thread, as a host's callback would. */
    public static void sendFromAnotherThread(String objectName, String methodName, String text) {
        Thread sender = new Thread(() -> GameMessages.send(objectName, methodName, text), "host-sender");
        sender.setDaemon(true);
        synchronized (AndroidHelper.class) {
            senders.add(sender);
        }
        sender.start();
    }

    /** Waits until every thread started by sendFromAnotherThread has sent. */
    public static void awaitSenders() throws InterruptedException {
        List<Thread> waiting;
        synchronized (AndroidHelper.class) {
            waiting = new ArrayList<>(senders);
            senders.clear();
        }
        for (Thread t : waiting) t.join();
    }

    public static synchronized String[] received() { return received.toArray(new String[0]); }

    public static synchronized void reset() {
        received.clear();
        refuseConstruction = false;
        constructed = 0;
    }

    public static synchronized void setRefuseConstruction(boolean refuse) { refuseConstruction = refuse; }

    public static synchronized int constructed() { return constructed; }

    private static void appendToLog(String message) {
        String file = System.getenv("BOOTCAMP_JAVA_HOST_LOG");
        if (file == null || file.isEmpty()) return;
        try (FileOutputStream out = new FileOutputStream(file, true)) {
            out.write((message + "\n").getBytes(StandardCharsets.UTF_8));
        } catch (IOException e) {
            System.err.println("AndroidHelper: cannot write " + file + ": " + e);
        }
    }
}
